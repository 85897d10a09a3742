#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace veldan {

struct SfsVolume;
class SfsOpenFile;

// A stream over one file of a SingleFileSystem, on the file's plain content: compressed files
// ("QZCS" block streams) are decompressed block by block when read and recompressed when written.
// Made by SingleFileSystem::OpenFile/CreateFile. It should not outlive its container; if it
// does, it keeps working on the pages the container had and changes nothing else.
//
// Positions may lie past the end: Read there returns nothing, Write fills the gap with zeros.
// Writing through a stream opened for reading throws the container's "read only mode" texts.
// Every write lands in the container at once (there is nothing to flush); a write to a
// compressed file recompresses from the first block it touches to the end, so write such files
// in large pieces.
class SfsFileStream {
public:
    ~SfsFileStream();
    SfsFileStream(const SfsFileStream&) = delete;
    SfsFileStream& operator=(const SfsFileStream&) = delete;

    qint64 Size() const;
    qint64 Position() const;
    void Seek(qint64 position);              // negative positions throw
    QByteArray Read(qint64 count);           // fewer bytes at the end
    QByteArray ReadAll();                    // from the position to the end
    void Write(const QByteArray& data);      // at the position, growing the file
    void SetSize(qint64 size);
    void LoadFromStream(const QByteArray& content);  // replace the whole content, position 0

    bool IsWritable() const;
    int CompressionMode() const;             // 0 = stored

private:
    friend class SingleFileSystem;
    explicit SfsFileStream(std::unique_ptr<SfsOpenFile> file);

    std::unique_ptr<SfsOpenFile> file_;
    qint64 position_ = 0;
};

}  // namespace veldan
