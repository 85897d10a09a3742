#pragma once

#include <QByteArray>
#include <fcntl.h>
#include <unistd.h>

namespace veldan::bench {

// The floor every durable write is compared with: the bytes written to `path` and flushed to disk,
// no temporary file, no rename.
inline void BareWriteAndFlush(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    ::fsync(fd);
    ::close(fd);
}

}  // namespace veldan::bench
