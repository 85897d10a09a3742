#include "data/MediaCipher.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QMutex>
#include <optional>

#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/TextLines.h"

namespace veldan {

namespace {

QByteArray& ProcessWideMediaKey() {
    static QByteArray key;
    return key;
}

template <typename Op>
QByteArray Vigenere(QByteArray bytes, const QByteArray& key, Op op) {
    if (key.isEmpty()) return bytes;
    const qsizetype n = key.size();
    char* data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = static_cast<char>(op(static_cast<quint8>(data[i]), static_cast<quint8>(key[i % n])));
    return bytes;
}

const char* FormatBySignature(const QByteArray& bytes) {
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    if (bytes.startsWith("BM")) return "BMP";
    if (bytes.startsWith(png)) return "PNG";
    if (bytes.size() >= 2 && static_cast<quint8>(bytes[0]) == 255 && static_cast<quint8>(bytes[1]) == 216)
        return "JPEG";
    return nullptr;
}

QImage Decode(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // A forged header must not make us allocate gigabytes.
    reader.setAllocationLimit(256);
    return reader.read();
}

}  // namespace

QByteArray EncipherMedia(QByteArray plain, const QByteArray& key) {
    return Vigenere(std::move(plain), key, [](quint8 b, quint8 k) { return static_cast<quint8>(b + k); });
}

QByteArray DecipherMedia(QByteArray enciphered, const QByteArray& key) {
    return Vigenere(std::move(enciphered), key, [](quint8 b, quint8 k) { return static_cast<quint8>(b - k); });
}

void PrepareMediaKey(const QByteArray& mediaKey) { ProcessWideMediaKey() = mediaKey; }

const QByteArray& MediaKey() { return ProcessWideMediaKey(); }

QByteArray LoadMediaBytes(const QString& path, bool enciphered) {
    QByteArray bytes = ReadWholeFile(path);
    return enciphered ? DecipherMedia(std::move(bytes), MediaKey()) : bytes;
}

namespace {

// Item forms show the same pictures again and again (the backgrounds, the marks): a picture is
// decoded once and given out again for as long as its file holds the same bytes and the same
// media key deciphers them. The file is still read every time (a cheap read beside the decoding),
// so a file that changed is always decoded afresh. The least recently used pictures go first
// past the cost limit (stored plus decoded bytes).
class DecodedPictures {
public:
    std::optional<QImage> Find(const QString& path, bool enciphered, const QByteArray& stored) {
        const QMutexLocker lock(&mutex_);
        const Entry* entry = entries_.object(Key(path, enciphered));
        if (!entry || entry->stored != stored || (enciphered && entry->mediaKey != MediaKey())) return std::nullopt;
        return entry->picture;
    }
    void Keep(const QString& path, bool enciphered, const QByteArray& stored, const QImage& picture) {
        const QMutexLocker lock(&mutex_);
        const qsizetype cost = stored.size() + picture.sizeInBytes();
        entries_.insert(Key(path, enciphered), new Entry{stored, enciphered ? MediaKey() : QByteArray(), picture}, cost);
    }

private:
    struct Entry {
        QByteArray stored;
        QByteArray mediaKey;
        QImage picture;
    };
    static QString Key(const QString& path, bool enciphered) { return (enciphered ? u'+' : u'-') + path; }

    QMutex mutex_;
    QCache<QString, Entry> entries_{64 << 20};
};

DecodedPictures& PictureCache() {
    static DecodedPictures cache;
    return cache;
}

}  // namespace

bool LoadPictureFile(QImage& target, const QString& path, bool enciphered) {
    const QByteArray stored = ReadWholeFile(path);
    if (std::optional<QImage> known = PictureCache().Find(path, enciphered, stored)) {
        target = std::move(*known);
        return true;
    }
    const QByteArray bytes = enciphered ? DecipherMedia(stored, MediaKey()) : stored;
    const char* format = FormatBySignature(bytes);
    if (!format) return false;
    QImage picture = Decode(bytes, format);
    if (picture.isNull()) return false;
    PictureCache().Keep(path, enciphered, stored, picture);
    target = std::move(picture);
    return true;
}

QImage LoadGdiPictureFile(const QString& path, bool enciphered) {
    QImage picture = Decode(LoadMediaBytes(path, enciphered), nullptr);
    if (picture.isNull())
        throw FormatError(QStringLiteral("\"%1\" is not a picture that can be read").arg(path).toStdString());
    return picture;
}

QByteArray LoadTextFile(const QString& path, bool enciphered) {
    const QByteArray bytes = LoadMediaBytes(path, enciphered);
    const qsizetype zero = bytes.indexOf('\0');
    return TextFromLines(LinesFromText(zero >= 0 ? bytes.left(zero) : bytes));
}

void LoadStreamFile(MemoryStream& stream, const QString& path, bool enciphered) {
    stream.assign(LoadMediaBytes(path, enciphered));
}

}  // namespace veldan
