#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace veldan {

// A file's bytes mapped read-only: pages are read from disk when they are first touched, so a
// reader that needs a few pages of a large file never holds the whole of it. Falls back to
// reading the file whole where it cannot be mapped (an empty file, a pipe).
//
// The bytes stay valid while this object lives. A file shortened by another program while it is
// mapped makes touching its lost pages fatal to the process: map only files that are replaced by
// renaming, never rewritten in place (containers, results files).
class MappedFile {
public:
    // Throws FileError when the file cannot be opened or read.
    explicit MappedFile(const QString& path);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const QByteArray& Bytes() const { return bytes_; }
    // Lets go of the pages read so far: they stay valid and are read again when touched. A
    // reader that goes through a large file once calls it now and then, so that its memory does
    // not grow to the file's size.
    void ReleaseReadPages() const;

private:
    QFile file_;
    QByteArray bytes_;  // raw data over the mapping, or the bytes read
    const uchar* mapped_ = nullptr;
};

}  // namespace veldan
