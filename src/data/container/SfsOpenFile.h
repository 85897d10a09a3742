#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace veldan {

struct SfsVolume;

namespace sfs {
class SfsStoredFile;
class SfsBlockStream;
}  // namespace sfs

// One open file of a container: its stored bytes and, for a compressed file, the block stream
// over them. Before every call it checks whether the container changed since its own last call
// (another stream, a delete, a reload) and then reloads its page map and block index, failing
// with a clear error when its file is gone. Every error it passes on names the file.
class SfsOpenFile {
public:
    // Keeps the volume alive, so that a stream that outlives its container stays harmless.
    SfsOpenFile(std::shared_ptr<SfsVolume> volume, int item, bool writable);
    ~SfsOpenFile();

    bool IsWritable() const { return writable_; }
    int CompressionMode();
    qint64 Size();
    void ReadAt(qint64 offset, char* out, qint64 size);  // within Size()
    void WriteAt(qint64 offset, const char* data, qint64 size);
    void Resize(qint64 size);

private:
    void Sync();
    void Reload();
    // Runs `operation`, putting the file's name in front of any Error it raises.
    template <typename Operation>
    auto Named(Operation operation);

    std::shared_ptr<SfsVolume> keepAlive_;
    SfsVolume& volume_;
    int item_;
    QByteArray name_;
    bool writable_;
    quint64 seenGeneration_ = 0;
    std::unique_ptr<sfs::SfsStoredFile> stored_;
    std::unique_ptr<sfs::SfsBlockStream> blocks_;
};

}  // namespace veldan
