#include "base/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <linux/fs.h>  // RENAME_EXCHANGE
#include <stdio.h>     // renameat2
#endif
#endif

namespace veldan {

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()).toStdString());
    return bytes;
}

#ifdef Q_OS_UNIX

namespace {

WriteFailure FailureOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the process's file-size limit
        return WriteFailure::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteFailure::NoPermission;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return WriteFailure::Locked;
    default:
        return WriteFailure::Other;
    }
}

[[noreturn]] void Fail(const char* step, const QString& path, int error) {
    throw FileWriteError(FailureOf(error),
                         QStringLiteral("Cannot write file \"%1\" (%2): %3")
                             .arg(path, QLatin1String(step), QString::fromLocal8Bit(std::strerror(error)))
                             .toStdString());
}

// Writes all of `bytes` at the descriptor's position; 0, or the error that stopped it.
int WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// A rename lives in its folder: flush the folder too, or a power cut may bring the old file back.
void SyncFolder(const QByteArray& folder, const QString& path) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = fd < 0 || ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    // EINVAL: a file system that cannot flush folders (the rename is as durable as it gets there).
    if (error != 0 && error != EINVAL) Fail("flush folder", path, error);
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// On any failure of the helpers below the file (named `name` on disk) is removed and Fail
// reports it under `path`, the file the caller replaces.
[[noreturn]] void FailAndRemove(Descriptor& file, const QByteArray& name, const QString& path, const char* step,
                                int error) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    ::unlink(name.constData());
    Fail(step, path, error);
}

void WriteOrRemove(Descriptor& file, const QByteArray& name, const QString& path, const QByteArray& bytes) {
    if (const int error = WriteAll(file.fd, bytes)) FailAndRemove(file, name, path, "write", error);
}

void FlushAndClose(Descriptor& file, const QByteArray& name, const QString& path) {
    if (::fsync(file.fd) != 0) FailAndRemove(file, name, path, "flush", errno);
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) FailAndRemove(file, name, path, "close", errno);
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QByteArray temporary;
    Descriptor file;
    for (int attempt = 0; file.fd < 0; ++attempt) {
        temporary = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        file.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.fd < 0 && (errno != EEXIST || attempt == 16)) Fail("create", path, errno);
    }
    WriteOrRemove(file, temporary, path, bytes);
    FlushAndClose(file, temporary, path);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        Fail("rename", path, error);
    }
    SyncFolder(folder, path);
}

SpareFileReplacement::~SpareFileReplacement() {
    if (fd_ >= 0) ::close(fd_);  // written but never swapped in: the spare is never read
}

void SpareFileReplacement::Write(const QByteArray& bytes) {
    const QByteArray spareName = QFile::encodeName(spare_);
    Descriptor file;
    // Without waiting: a pipe in the spare's place would hold the caller up until someone reads it
    // (writes to a plain file do not look at the flag).
    file.fd = ::open(spareName.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_size > bytes.size()) {
        // Missing, or not a plain file of its own (writing through it could change another file),
        // or longer than the new content: a spare is never cut shorter in place, so that a reader
        // that still maps it (it was the file at `path` two writes ago) never faults on a page
        // that is gone.
        if (file.fd >= 0) ::close(file.fd);
        file.fd = -1;
        if (::unlink(spareName.constData()) != 0 && errno != ENOENT && errno != EISDIR) Fail("create", path_, errno);
        file.fd = ::open(spareName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file.fd < 0) Fail("create", path_, errno);
    }
    WriteOrRemove(file, spareName, path_, bytes);
#ifdef Q_OS_LINUX
    // A head start only: the disk writes while the caller goes on; Complete's flush is what makes
    // the bytes durable (and finds any failure).
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    fd_ = std::exchange(file.fd, -1);
}

void SpareFileReplacement::Complete() {
    const QByteArray target = QFile::encodeName(path_);
    const QByteArray spareName = QFile::encodeName(spare_);
    Descriptor file;
    file.fd = std::exchange(fd_, -1);
    FlushAndClose(file, spareName, path_);
    bool swapped = false;
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    swapped = ::renameat2(AT_FDCWD, spareName.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0;
    // ENOENT: no file at `path` yet; EINVAL, ENOSYS: a file system or kernel that cannot swap.
    if (!swapped && errno != ENOENT && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        const int error = errno;
        ::unlink(spareName.constData());
        Fail("rename", path_, error);
    }
#endif
    if (!swapped && ::rename(spareName.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(spareName.constData());
        Fail("rename", path_, error);
    }
    SyncFolder(QFile::encodeName(QFileInfo(path_).absolutePath()), path_);
}

#else

SpareFileReplacement::~SpareFileReplacement() = default;

void SpareFileReplacement::Write(const QByteArray& bytes) {
    bytes_ = QByteArray(bytes.constData(), bytes.size());  // a copy of its own for the thread that completes
}

void SpareFileReplacement::Complete() {
    WriteFileAtomically(path_, bytes_);
    bytes_.clear();
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto fail = [&](const char* step) {
        const WriteFailure failure = file.error() == QFileDevice::ResourceError      ? WriteFailure::NoSpace
                                     : file.error() == QFileDevice::PermissionsError ? WriteFailure::NoPermission
                                     : file.error() == QFileDevice::OpenError        ? WriteFailure::Locked
                                                                                     : WriteFailure::Other;
        throw FileWriteError(failure, QStringLiteral("Cannot write file \"%1\" (%2): %3")
                                          .arg(path, QLatin1String(step), file.errorString())
                                          .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) fail("create");
    // QSaveFile flushes the temporary file to disk before it replaces `path` (the platform's
    // replace operation is durable on its own).
    if (file.write(bytes) != bytes.size()) fail("write");
    if (!file.commit()) fail("commit");
}

#endif

SpareFileReplacement::SpareFileReplacement(const QString& path, const QString& spare) : path_(path), spare_(spare) {}

void ReplaceFileThroughSpare(const QString& path, const QString& spare, const QByteArray& bytes) {
    SpareFileReplacement replacement(path, spare);
    replacement.Write(bytes);
    replacement.Complete();
}

}  // namespace veldan
