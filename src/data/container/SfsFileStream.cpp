#include "data/container/SfsFileStream.h"

#include <algorithm>

#include "base/Errors.h"
#include "data/container/SfsOpenFile.h"

namespace veldan {

namespace {
// Reads of compressed files grow their result piece by piece, so a size announced by damaged
// block headers cannot make us reserve memory the content never fills.
constexpr qint64 kReadPiece = 4 << 20;
}  // namespace

SfsFileStream::SfsFileStream(std::unique_ptr<SfsOpenFile> file) : file_(std::move(file)) {}

SfsFileStream::~SfsFileStream() = default;

qint64 SfsFileStream::Size() const { return file_->Size(); }

qint64 SfsFileStream::Position() const { return position_; }

void SfsFileStream::Seek(qint64 position) {
    if (position < 0) throw Error("SfsFileStream.Seek - negative position");
    position_ = position;
}

QByteArray SfsFileStream::Read(qint64 count) {
    const qint64 available = std::max<qint64>(0, file_->Size() - position_);
    qint64 remaining = std::clamp<qint64>(count, 0, available);
    QByteArray out;
    if (file_->CompressionMode() == 0) {
        out.resize(qsizetype(remaining));
        file_->ReadAt(position_, out.data(), remaining);
        position_ += remaining;
        return out;
    }
    while (remaining > 0) {
        const qint64 take = std::min(remaining, kReadPiece);
        const qsizetype at = out.size();
        out.resize(at + qsizetype(take));
        file_->ReadAt(position_, out.data() + at, take);
        position_ += take;
        remaining -= take;
    }
    return out;
}

QByteArray SfsFileStream::ReadAll() { return Read(std::max<qint64>(0, Size() - position_)); }

void SfsFileStream::Write(const QByteArray& data) {
    if (!file_->IsWritable()) throw Error("SfsFileStream.Write - file is in read only mode.");
    file_->WriteAt(position_, data.constData(), data.size());
    position_ += data.size();
}

void SfsFileStream::SetSize(qint64 size) {
    if (!file_->IsWritable()) throw Error("SfsFileStream.SetSize - file is in read only mode.");
    if (size < 0) throw Error("SfsFileStream.SetSize - negative size");
    file_->Resize(size);
}

void SfsFileStream::LoadFromStream(const QByteArray& content) {
    if (!file_->IsWritable()) throw Error("SfsFileStream.LoadFromStream - file is in read only mode.");
    if (file_->CompressionMode() != 0) {
        // Recompressing once from the start beats recompressing the old blocks and then the new.
        file_->Resize(0);
        file_->WriteAt(0, content.constData(), content.size());
    } else {
        // Over the pages the file already has, then cut: no page is freed only to be taken again.
        file_->WriteAt(0, content.constData(), content.size());
        file_->Resize(content.size());
    }
    position_ = 0;
}

bool SfsFileStream::IsWritable() const { return file_->IsWritable(); }

int SfsFileStream::CompressionMode() const { return file_->CompressionMode(); }

}  // namespace veldan
