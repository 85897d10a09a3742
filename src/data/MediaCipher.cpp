#include "data/MediaCipher.h"

#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <atomic>
#include <chrono>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

// What the file system says about a file without reading it. Two equal stamps taken at different
// times mean the same bytes, provided the file's status change time (which every write, rename
// and timestamp change sets to the current time, and which no program can set back) lies far
// enough before the moment its bytes were read: a rewrite within the clock's granularity of that
// moment could leave every field as it was. Such a young file is compared byte by byte instead.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Coarser than any file system's timestamps (FAT keeps two seconds) and the kernel's coarse clock.
std::atomic<qint64> settledNs{3'000'000'000};

#ifdef Q_OS_UNIX
std::optional<FileStamp> StampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), ns(info.st_mtim),
                     ns(info.st_ctim)};
}
#else
// Without a status change time nothing is known without reading: every call compares the bytes.
std::optional<FileStamp> StampOf(const QString&) { return std::nullopt; }
#endif

qint64 NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// True when a file bearing `stamp` at `seenNs` cannot have changed since without changing it.
bool Settled(const std::optional<FileStamp>& stamp, qint64 seenNs) {
    return stamp && stamp->changedNs <= seenNs - settledNs.load();
}

// How a picture file is decoded: by signature only, or in any format the reader knows.
enum class PictureKind : char { BySignature = 's', AnyFormat = 'a' };

// Item forms show the same pictures again and again (the backgrounds, the marks, the option
// pictures): a picture is decoded once and given out again for as long as its file holds the
// same bytes and the same media key deciphers them. A file whose stamp is settled and unchanged
// is not read again; any other is read and its bytes compared, so a file that changed is always
// decoded afresh. The least recently used pictures go first past the cost limit (stored plus
// decoded bytes).
class DecodedPictures {
public:
    // The kept picture of `path` when its file is known to hold `stored` (read by the caller
    // when the stamp did not settle it) or, without `stored`, when the stamp alone settles it.
    std::optional<QImage> Find(const QString& path, PictureKind kind, bool enciphered, const std::optional<FileStamp>& stamp,
                               qint64 seenNs, const QByteArray* stored) {
        const QMutexLocker lock(&mutex_);
        Entry* entry = entries_.object(Key(path, kind, enciphered));
        if (!entry || (enciphered && entry->mediaKey != MediaKey())) return std::nullopt;
        if (!stored) {
            if (!entry->settled || !stamp || entry->stamp != *stamp) return std::nullopt;
            return entry->picture;
        }
        if (entry->stored != *stored) return std::nullopt;
        // The stamp taken before this read belongs to these bytes: it may settle the entry now.
        entry->stamp = stamp.value_or(FileStamp{});
        entry->settled = Settled(stamp, seenNs);
        return entry->picture;
    }
    void Keep(const QString& path, PictureKind kind, bool enciphered, const std::optional<FileStamp>& stamp, qint64 seenNs,
              const QByteArray& stored, const QImage& picture) {
        const QMutexLocker lock(&mutex_);
        const qsizetype cost = stored.size() + picture.sizeInBytes();
        entries_.insert(Key(path, kind, enciphered),
                        new Entry{stored, enciphered ? MediaKey() : QByteArray(), picture, stamp.value_or(FileStamp{}),
                                  Settled(stamp, seenNs)},
                        cost);
    }

private:
    struct Entry {
        QByteArray stored;
        QByteArray mediaKey;
        QImage picture;
        FileStamp stamp;
        bool settled = false;
    };
    static QString Key(const QString& path, PictureKind kind, bool enciphered) {
        return QChar(char(kind)) + (enciphered ? u'+' : u'-') + path;
    }

    QMutex mutex_;
    QCache<QString, Entry> entries_{64 << 20};
};

DecodedPictures& PictureCache() {
    static DecodedPictures cache;
    return cache;
}

// The picture of `path`, decoded by `kind`; a null image when the bytes are no such picture.
// Throws FileError when the file cannot be read.
QImage LoadKeptPicture(const QString& path, PictureKind kind, bool enciphered) {
    // The clock, then the stamp, then the bytes: a change after the stamp shows as a new stamp
    // next time, never as old bytes under a new stamp.
    const qint64 seenNs = NowNs();
    const std::optional<FileStamp> stamp = StampOf(path);
    if (std::optional<QImage> known = PictureCache().Find(path, kind, enciphered, stamp, seenNs, nullptr)) return *known;
    const QByteArray stored = ReadWholeFile(path);
    if (std::optional<QImage> known = PictureCache().Find(path, kind, enciphered, stamp, seenNs, &stored)) return *known;
    const QByteArray bytes = enciphered ? DecipherMedia(stored, MediaKey()) : stored;
    const char* format = nullptr;
    if (kind == PictureKind::BySignature) {
        format = FormatBySignature(bytes);
        if (!format) return {};
    }
    QImage picture = Decode(bytes, format);
    if (!picture.isNull()) PictureCache().Keep(path, kind, enciphered, stamp, seenNs, stored, picture);
    return picture;
}

}  // namespace

void SetPictureSettleTime(std::chrono::milliseconds age) {
    settledNs = std::chrono::duration_cast<std::chrono::nanoseconds>(age).count();
}

bool LoadPictureFile(QImage& target, const QString& path, bool enciphered) {
    QImage picture = LoadKeptPicture(path, PictureKind::BySignature, enciphered);
    if (picture.isNull()) return false;
    target = std::move(picture);
    return true;
}

QImage LoadGdiPictureFile(const QString& path, bool enciphered) {
    QImage picture = LoadKeptPicture(path, PictureKind::AnyFormat, enciphered);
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
