/*
 * Offers a file's content as one byte array, backed by a mapping where possible and by an ordinary
 * read otherwise. The constructor decides between the two, and mapped_ stays null after a plain
 * read, which turns ReleaseReadPages into a no-op.
 */
#include "data/container/MappedFile.h"

#include "base/Errors.h"

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace veldan {

MappedFile::MappedFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file_.errorString()).toStdString());
    const qint64 size = file_.size();
    const uchar* mapped = size > 0 ? file_.map(0, size) : nullptr;
    if (mapped != nullptr) {
        mapped_ = mapped;
        // The array only points into the mapping and copies nothing, so copies of it that share
        // this data must not outlive the object either.
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
        return;
    }
    bytes_ = file_.readAll();
    if (file_.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file_.errorString()).toStdString());
}

void MappedFile::ReleaseReadPages() const {
#ifdef Q_OS_UNIX
    // The mapping is of a file opened for reading: dropped pages come back from the file.
    if (mapped_ != nullptr) ::madvise(const_cast<uchar*>(mapped_), std::size_t(bytes_.size()), MADV_DONTNEED);
#endif
}

}  // namespace veldan
