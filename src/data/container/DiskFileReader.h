#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace veldan {

// A disk file read piece by piece at given offsets, for readers of large containers: only the
// bytes asked for enter the process (into the caller's buffer), so reading a 100 MB container
// page by page costs a page, not the file. Nothing is mapped, so a file shortened by another
// program while it is read gives a clear error instead of a fault.
class DiskFileReader {
public:
    // Throws FileError when the file cannot be opened.
    explicit DiskFileReader(const QString& path);
    DiskFileReader(const DiskFileReader&) = delete;
    DiskFileReader& operator=(const DiskFileReader&) = delete;

    const QString& Path() const { return path_; }
    // The size when it was opened.
    qint64 Size() const { return size_; }
    // A pipe or a device: no offsets, only ReadAll.
    bool IsSequential() const { return file_.isSequential(); }
    // Reads exactly `size` bytes at `offset`. Throws FileError on a read error, and FormatError
    // ("damaged container: ...") when the file ends before them, as it does when it was shortened
    // since it was opened.
    void Read(qint64 offset, void* out, qint64 size) const;
    // The whole file from its current position (for sequential files, or to load it whole).
    // Throws FileError.
    QByteArray ReadAll() const;

private:
    QString path_;
    mutable QFile file_;  // reading moves its position, which is not part of what it holds
    qint64 size_ = 0;
};

}  // namespace veldan
