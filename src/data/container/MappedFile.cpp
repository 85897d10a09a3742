#include "data/container/MappedFile.h"

#include "base/Errors.h"

namespace veldan {

MappedFile::MappedFile(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file_.errorString()).toStdString());
    const qint64 size = file_.size();
    const uchar* mapped = size > 0 ? file_.map(0, size) : nullptr;
    if (mapped != nullptr) {
        bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size));
        return;
    }
    bytes_ = file_.readAll();
    if (file_.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file_.errorString()).toStdString());
}

}  // namespace veldan
