#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace veldan {

// Writes one new disk file with every write, the flush, the sync and the close checked. Whatever
// fails, the partial file is removed and FileError says which file and why ("No space left on
// device", "File too large", ...): a file that is left on disk is always whole. A writer
// destroyed before Commit removes its file too.
class DiskFileWriter {
public:
    // Creates `path`, which must not exist yet. Messages name `shownName` when it is given (the
    // file that a temporary file stands for). Throws FileError.
    explicit DiskFileWriter(const QString& path, const QString& shownName = {});
    ~DiskFileWriter();
    DiskFileWriter(const DiskFileWriter&) = delete;
    DiskFileWriter& operator=(const DiskFileWriter&) = delete;

    void Write(const char* data, qint64 size);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // Flushes, syncs the data to disk when `durable`, sets the last write time when it is valid
    // and closes the file, which stays.
    void Commit(bool durable, const QDateTime& lastWrite = {});

private:
    [[noreturn]] void Fail(const char* what);

    QFile file_;
    QString shownName_;
    bool committed_ = false;
};

// Creates or replaces `path` with `bytes`: they go to a new file beside it, are synced, and that
// file is renamed over `path` (then the folder is synced). A failure leaves the old file, or
// none, and never a partial one. Throws FileError naming `path` and the cause.
void ReplaceFile(const QString& path, const QByteArray& bytes);

// Creates the folder `path` and the folders above it that are missing. Throws FileError naming
// the folder and the cause (a read-only disk, a file in the way, ...).
void MakeFolders(const QString& path);

// Renames `from` over `to` (replacing a file there), as one step of the file system. Throws
// FileError.
void RenameOver(const QString& from, const QString& to);

}  // namespace veldan
