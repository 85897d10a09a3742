#include "base/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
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

// Closes the descriptor on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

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
    const auto failAndClean = [&](const char* step, int error) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.constData());
        Fail(step, path, error);
    };
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failAndClean("write", n < 0 ? errno : ENOSPC);
        done += n;
    }
    if (::fsync(file.fd) != 0) failAndClean("flush", errno);
    const int closed = ::close(file.fd);
    file.fd = -1;
    if (closed != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        Fail("close", path, error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        Fail("rename", path, error);
    }
    // The rename lives in the folder: flush it too, or a power cut may bring the old file back.
    Descriptor dir;
    dir.fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL: a file system that cannot flush folders (the rename is as durable as it gets there).
    if ((dir.fd < 0 || ::fsync(dir.fd) != 0) && errno != EINVAL) Fail("flush folder", path, errno);
}

#else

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

}  // namespace veldan
