#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QThread>
#include <filesystem>
#include <QImage>
#include <QTemporaryDir>

#include "data/MediaCipher.h"
#include "base/Errors.h"

using namespace veldan;

namespace {

class Media : public ::testing::Test {
protected:
    void SetUp() override { PrepareMediaKey("clave-de-medios"); }
    void TearDown() override { PrepareMediaKey({}); }

    QString Put(const char* name, const QByteArray& plain) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncipherMedia(plain, MediaKey()));
        return path;
    }

    // A 3 by 2 picture of one colour in `format`.
    static QByteArray Encode(const char* format, QColor colour = Qt::red) {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    QTemporaryDir dir_;
};

TEST_F(Media, CipherIsBytewiseAndKeepsTheLength) {
    const QByteArray plain("\x00\xFF hola", 7);
    const QByteArray enciphered = EncipherMedia(plain, "ab");
    EXPECT_EQ(enciphered.size(), plain.size());
    EXPECT_EQ(static_cast<quint8>(enciphered[0]), 'a');
    EXPECT_EQ(static_cast<quint8>(enciphered[1]), static_cast<quint8>(0xFF + 'b'));
    EXPECT_EQ(DecipherMedia(enciphered, "ab"), plain);
    EXPECT_EQ(EncipherMedia(plain, {}), plain);
}

TEST_F(Media, StreamWithAndWithoutDeciphering) {
    const QString path = Put("data.bin", "contenido");
    MemoryStream stream(QByteArray("old"));
    LoadStreamFile(stream, path, true);
    EXPECT_EQ(stream.bytes(), "contenido");
    EXPECT_EQ(stream.position(), 0);
    LoadStreamFile(stream, path, false);
    EXPECT_EQ(stream.bytes(), EncipherMedia("contenido", MediaKey()));
    EXPECT_THROW(LoadStreamFile(stream, dir_.filePath("missing"), true), FileError);
}

TEST_F(Media, PicturesLoadBySignatureOnly) {
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        QImage target;
        EXPECT_TRUE(LoadPictureFile(target, Put("pic", Encode(format)), true)) << format;
        EXPECT_EQ(target.size(), QSize(3, 2)) << format;
    }
    // GIF is no signature of the picture loader, but the any-format loader reads it.
    const QString gif = Put("pic.gif", Encode("GIF"));
    QImage keep(1, 1, QImage::Format_RGB32);
    if (!Encode("GIF").isEmpty()) {
        EXPECT_FALSE(LoadPictureFile(keep, gif, true));
        EXPECT_EQ(keep.size(), QSize(1, 1));
        EXPECT_EQ(LoadGdiPictureFile(gif, true).size(), QSize(3, 2));
    }
    // "BM" followed by garbage is taken for a bitmap, fails to decode and changes nothing.
    EXPECT_FALSE(LoadPictureFile(keep, Put("bad.bmp", "BM garbage"), true));
    EXPECT_EQ(keep.size(), QSize(1, 1));
    EXPECT_THROW(LoadGdiPictureFile(Put("junk", "junk"), true), FormatError);
    // A wrong key matches no signature.
    PrepareMediaKey("otra");
    EXPECT_FALSE(LoadPictureFile(keep, dir_.filePath("pic"), true));
}

// Decoded pictures are kept: a file rewritten with another picture (of the same size, too) reads
// as the new one, and a caller that paints over its copy does not change the next caller's.
TEST_F(Media, KeptPicturesFollowTheirFile) {
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::red)}) {
        const QString path = Put("fondo.png", Encode("PNG", colour));
        QImage target;
        ASSERT_TRUE(LoadPictureFile(target, path, true));
        EXPECT_EQ(target.pixelColor(0, 0), colour);
        target.fill(Qt::green);
        QImage again;
        ASSERT_TRUE(LoadPictureFile(again, path, true));
        EXPECT_EQ(again.pixelColor(1, 1), colour);
    }
    // The same file read as plain bytes is no picture (its bytes are enciphered).
    QImage plain;
    EXPECT_FALSE(LoadPictureFile(plain, dir_.filePath("fondo.png"), false));
}

// A file whose status vouches for it is not read again, so every kind of change must show in
// its status: a rewrite in place (even one that puts the modification time back), another file
// renamed over it, another media key. Any-format pictures are kept apart from signature ones.
TEST_F(Media, KeptPicturesNoticeChangesOfSettledFiles) {
    SetPictureSettleTime(std::chrono::milliseconds(20));
    const auto settle = [] { QThread::msleep(40); };
    const auto colourOf = [](const QString& path) {
        QImage picture;
        return LoadPictureFile(picture, path, true) ? picture.pixelColor(0, 0) : QColor();
    };
    // A bitmap has the same size whatever its colour.
    const QString path = Put("fondo.bmp", Encode("BMP", Qt::red));
    ASSERT_EQ(Encode("BMP", Qt::red).size(), Encode("BMP", Qt::blue).size());
    settle();
    EXPECT_EQ(colourOf(path), QColor(Qt::red));  // read and kept
    EXPECT_EQ(colourOf(path), QColor(Qt::red));  // the status alone
    EXPECT_EQ(LoadGdiPictureFile(path, true).pixelColor(0, 0), QColor(Qt::red));

    const std::filesystem::path native = path.toStdString();
    const auto modified = std::filesystem::last_write_time(native);
    Put("fondo.bmp", Encode("BMP", Qt::blue));
    std::filesystem::last_write_time(native, modified);
    EXPECT_EQ(colourOf(path), QColor(Qt::blue)) << "rewritten in place, modification time put back";
    settle();
    EXPECT_EQ(colourOf(path), QColor(Qt::blue));

    const QString other = Put("otro.bmp", Encode("BMP", Qt::green));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    EXPECT_EQ(colourOf(path), QColor(Qt::green)) << "another file renamed over it";
    EXPECT_EQ(LoadGdiPictureFile(path, true).pixelColor(0, 0), QColor(Qt::green));
    settle();
    EXPECT_EQ(colourOf(path), QColor(Qt::green));

    PrepareMediaKey("otra");
    EXPECT_FALSE(colourOf(path).isValid()) << "another media key";
    SetPictureSettleTime(std::chrono::seconds(3));
}

TEST_F(Media, TextLinesEndWithCrLf) {
    struct {
        QByteArray plain, text;
    } cases[] = {
        {"una", "una\r\n"},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        {"a\n\nb", "a\r\n\r\nb\r\n"},
        {QByteArray("a\0b", 3), "a\r\n"},  // a zero byte ends the text
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadTextFile(Put("t.txt", c.plain), true), c.text);
}

}  // namespace
