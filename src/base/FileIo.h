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

}  // namespace veldan
