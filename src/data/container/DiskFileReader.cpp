/*
 * Serves byte ranges of one disk file into buffers the caller owns, or hands over the rest of it
 * in one piece. The constructor opens the file and notes its size once, and the reads then share
 * that handle. On Unix a ranged read carries its own offset; elsewhere it seeks first.
 */
#include "data/container/DiskFileReader.h"

#include "base/Errors.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace veldan {

DiskFileReader::DiskFileReader(const QString& path) : path_(path), file_(path) {
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file_.errorString()).toStdString());
    size_ = file_.isSequential() ? 0 : file_.size();
}

void DiskFileReader::Read(qint64 offset, void* out, qint64 size) const {
    auto* at = static_cast<char*>(out);
    while (size > 0) {
#ifdef Q_OS_UNIX
        // One call per piece, at its offset: no seek, and the file's position stays untouched.
        const ssize_t got = ::pread(file_.handle(), at, std::size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            throw FileError(QStringLiteral("Cannot read file \"%1\". %2")
                                .arg(path_, QString::fromLocal8Bit(std::strerror(errno)))
                                .toStdString());
        }
#else
        qint64 got = -1;
        if (file_.seek(offset)) got = file_.read(at, size);
        if (got < 0)
            throw FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path_, file_.errorString()).toStdString());
#endif
        // Zero bytes while some are still wanted means the end of the file. offset grows as size
        // shrinks, so their sum stays the end of the range: 50 bytes at 100 of a 120-byte file
        // give 20, then 0, and the text names bytes 120 and 150.
        if (got == 0) {
            throw FormatError(QStringLiteral("damaged container: the file ends at byte %1, before byte %2 (was it "
                                             "shortened while it was read?)")
                                  .arg(offset)
                                  .arg(offset + size)
                                  .toStdString());
        }
        at += got;
        offset += got;
        size -= got;
    }
}

QByteArray DiskFileReader::ReadAll() const {
    QByteArray bytes = file_.readAll();
    // readAll returns what it got even after an error, so only the error state tells a cut result
    // from a whole one.
    if (file_.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path_, file_.errorString()).toStdString());
    return bytes;
}

}  // namespace veldan
