#pragma once

#include <QByteArray>
#include <QString>

#include "base/Errors.h"

namespace veldan {

// Reads a whole file. Throws FileError ("Cannot open file ...") when it is missing or unreadable.
QByteArray ReadWholeFile(const QString& path);

// Why a file could not be written, as far as the system tells.
enum class WriteFailure {
    NoSpace,       // the disk (or the user's quota, or the file-size limit) is full
    NoPermission,  // the folder or file may not be written (also a read-only file system)
    Locked,        // another program holds the file
    Other,
};

// A failed write. what() is the technical detail for the exam office; failure() lets the
// program tell the candidate the cause in plain words.
class FileWriteError : public FileError {
public:
    FileWriteError(WriteFailure failure, const std::string& what) : FileError(what), failure_(failure) {}
    WriteFailure failure() const { return failure_; }

private:
    WriteFailure failure_;
};

// Replaces `path` with `bytes` atomically and durably: the bytes go to a temporary file in the
// same folder, are flushed to disk, the temporary file is renamed over the old one, and the
// folder itself is flushed so that after a power cut the new file is the one found. A crash at
// any moment leaves either the previous or the new complete file; a failure removes the
// temporary file and leaves the previous one. Throws FileWriteError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// WriteFileAtomically for a file that is replaced over and over (the results file, on every item
// change), with the same guarantees: the bytes go to `spare`, a file beside `path`, are flushed
// to disk, the spare takes `path`'s place in one step of the file system and the folder is
// flushed. Where the system can swap two names in one step, the previous file becomes the next
// spare and is overwritten in place next time: its disk blocks are already allocated, so the
// flush costs about what a plain rewrite of the file costs, without a new file's allocation on
// top. Elsewhere the spare is renamed over `path`. A spare that is a link or longer than the new
// content is replaced by a new file, never written through or cut short; a folder in its way is
// an error. A failure removes the spare and leaves `path` as it was. Between calls the spare holds
// an earlier content of `path` (or what a crash left in it): it is never read. Throws
// FileWriteError.
void ReplaceFileThroughSpare(const QString& path, const QString& spare, const QByteArray& bytes);

// ReplaceFileThroughSpare in two steps, for a caller that waits for the disk on another thread:
// Write writes the bytes into the spare and starts them on their way to disk where the system
// allows it (the bytes need not be kept afterwards); Complete flushes them, swaps the spare in and
// flushes the folder. Each throws FileWriteError, removing the spare and leaving `path` as it
// was. Complete follows a Write that succeeded; a replacement never completed leaves only the
// spare changed.
class SpareFileReplacement {
public:
    SpareFileReplacement(const QString& path, const QString& spare);
    ~SpareFileReplacement();
    SpareFileReplacement(const SpareFileReplacement&) = delete;
    SpareFileReplacement& operator=(const SpareFileReplacement&) = delete;

    void Write(const QByteArray& bytes);
    void Complete();

private:
    QString path_, spare_;
    int fd_ = -1;       // the written spare, until Complete
    QByteArray bytes_;  // where the platform's own replacement is used: kept for Complete
};

}  // namespace veldan
