/*
 * Creates disk files so that a failed write does not leave a partial file under the final name. A
 * writer creates its file, takes any number of writes and must end with Commit; until then its
 * destructor deletes the file. ReplaceFile builds on it: it fills a temporary file, commits it,
 * renames it over the target and syncs the folder, in that order. The other functions turn file
 * system errors into FileError.
 */
#include "data/container/DiskFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Errors.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace veldan {

namespace {
// Qt reports a short write without a reason ("Unknown error"); the system's last error holds it.
QString Cause(const QFile& file, int systemError) {
    if (file.error() != QFileDevice::NoError && file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : QStringLiteral("unknown cause");
}

void SyncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    // After a rename, the folder's entry is what a power cut could lose.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}
}  // namespace

DiskFileWriter::DiskFileWriter(const QString& path, const QString& shownName)
    : file_(path), shownName_(shownName.isEmpty() ? path : shownName) {
    // The library calls set errno only on failure, so it is cleared first: otherwise Cause could
    // report the reason of some earlier, unrelated error.
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        throw FileError(
            QStringLiteral("Cannot create file \"%1\": %2").arg(shownName_, Cause(file_, errno)).toStdString());
    }
}

DiskFileWriter::~DiskFileWriter() {
    if (committed_) return;
    file_.close();
    file_.remove();
}

void DiskFileWriter::Fail(const char* what) {
    // The cause is taken before the file is closed and removed, because both calls can change
    // errno and the file's own error state.
    const QString cause = Cause(file_, errno);
    file_.close();
    file_.remove();
    committed_ = true;  // nothing left to remove
    throw FileError(QStringLiteral("Cannot %1 file \"%2\": %3")
                        .arg(QLatin1String(what), shownName_, cause)
                        .toStdString());
}

void DiskFileWriter::Write(const char* data, qint64 size) {
    while (size > 0) {
        errno = 0;
        // A short write is retried: the retry fails with the reason when the disk is full.
        const qint64 written = file_.write(data, size);
        // Zero counts as a failure too: it makes no progress, and the loop would go round without
        // end.
        if (written <= 0) Fail("write");
        data += written;
        size -= written;
    }
}

void DiskFileWriter::Commit(bool durable, const QDateTime& lastWrite) {
    errno = 0;
    if (!file_.flush()) Fail("write");
#ifdef Q_OS_UNIX
    if (durable && ::fsync(file_.handle()) != 0) Fail("write");
#else
    Q_UNUSED(durable);
#endif
    // The time is set after the last write, which would otherwise move it again, and before the
    // close, since it needs the open file.
    if (lastWrite.isValid()) file_.setFileTime(lastWrite, QFileDevice::FileModificationTime);
    file_.close();
    if (file_.error() != QFileDevice::NoError) Fail("close");
    committed_ = true;
}

void MakeFolders(const QString& path) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error) {
        throw FileError(QStringLiteral("Cannot create the folder \"%1\": %2")
                            .arg(path, QString::fromLocal8Bit(error.message().c_str()))
                            .toStdString());
    }
}

void RenameOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error) {
        throw FileError(QStringLiteral("Cannot replace \"%1\": %2")
                            .arg(to, QString::fromLocal8Bit(error.message().c_str()))
                            .toStdString());
    }
}

void ReplaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. For a target a.sfs and the random number 0x1f2e the name is .a.sfs.00001f2e.tmp; the
    // random part keeps two replacements of one file apart.
    const QString temporary = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName()).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
    {
        DiskFileWriter writer(temporary, path);
        writer.Write(bytes);
        writer.Commit(/*durable=*/true);
    }
    try {
        RenameOver(temporary, path);
    } catch (const FileError&) {
        // The committed writer no longer removes its file, so a failed rename has to clean up
        // here.
        QFile::remove(temporary);
        throw;
    }
    SyncFolder(target.absolutePath());
}

}  // namespace veldan
