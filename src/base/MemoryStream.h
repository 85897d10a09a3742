#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace veldan {

// An in-memory byte stream with a position, the shape in which item documents, packages and
// media travel between the store, the item forms and the disk. Reads past the end return fewer
// bytes; writes past the end grow the stream.
class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

    const QByteArray& bytes() const { return bytes_; }
    qint64 size() const { return bytes_.size(); }
    qint64 position() const { return position_; }

    void seek(qint64 position) { position_ = qBound<qint64>(0, position, bytes_.size()); }
    void rewind() { position_ = 0; }
    void clear() {
        bytes_.clear();
        position_ = 0;
    }
    // Replaces the whole content and rewinds.
    void assign(QByteArray bytes) {
        bytes_ = std::move(bytes);
        position_ = 0;
    }

    // Reads up to `count` bytes from the position and advances it.
    QByteArray read(qint64 count) {
        const qint64 n = qBound<qint64>(0, count, bytes_.size() - position_);
        QByteArray out = bytes_.mid(position_, n);
        position_ += n;
        return out;
    }
    QByteArray readAll() { return read(bytes_.size() - position_); }

    // Writes at the position, overwriting and growing as needed, and advances it.
    void write(const QByteArray& data) {
        const qint64 end = position_ + data.size();
        if (end > bytes_.size()) bytes_.resize(end);
        std::copy(data.begin(), data.end(), bytes_.begin() + position_);
        position_ = end;
    }

private:
    QByteArray bytes_;
    qint64 position_ = 0;
};

}  // namespace veldan
