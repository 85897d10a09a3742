#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// Reads a whole file. Throws FileError ("Cannot open file ...") when it is missing or unreadable.
QByteArray ReadWholeFile(const QString& path);

// Replaces `path` with `bytes` atomically and durably: the bytes go to a temporary file in the
// same folder, are flushed to disk, and the temporary file is renamed over the old one. A crash
// at any moment leaves either the previous or the new complete file. Throws FileError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace veldan
