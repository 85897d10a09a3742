/*
 * Routes reads, writes and size changes of one open file to its block stream if the content is
 * compressed, else to the stored bytes. Each such call runs inside Named, which adds the file's
 * name to errors, and starts with Sync, which compares the volume's generation counter with the
 * one last seen and calls Reload on a difference.
 */
#include "data/container/SfsOpenFile.h"

#include "base/Errors.h"
#include "base/TextUtils.h"
#include "data/container/SfsBlockStream.h"
#include "data/container/SfsNames.h"
#include "data/container/SfsStoredFile.h"
#include "data/container/SfsVolume.h"

namespace veldan {

namespace {
// Passes the error being handled on with the file's name in front, keeping its kind, so that a
// message about a page, a block or a checksum says which file it concerns.
[[noreturn]] void RethrowNaming(const QByteArray& name) {
    const std::string prefix = "file '" + sfs::EscapedName(name).toStdString() + "': ";
    // The bare throw raises the error in hand again just to sort it by type, so this may run only
    // inside a catch block. FileError and FormatError must be tried before Error, their base.
    try {
        throw;
    } catch (const FileError& e) {
        throw FileError(prefix + e.what());
    } catch (const FormatError& e) {
        throw FormatError(prefix + e.what());
    } catch (const Error& e) {
        throw Error(prefix + e.what());
    }
}
}  // namespace

template <typename Operation>
auto SfsOpenFile::Named(Operation operation) {
    try {
        return operation();
    } catch (const Error&) {
        RethrowNaming(name_);
    }
}

SfsOpenFile::SfsOpenFile(std::shared_ptr<SfsVolume> volume, int item, bool writable)
    : keepAlive_(std::move(volume)), volume_(*keepAlive_), item_(item), writable_(writable) {
    // Must be set before Reload, which compares the item's name with it and whose errors carry it.
    name_ = sfs::SfsDirectory::NameOf(volume_.directory->Item(item_));
    Named([this] { Reload(); });
}

SfsOpenFile::~SfsOpenFile() = default;

void SfsOpenFile::Reload() {
    // The block stream goes first, as it was built on *stored_.
    blocks_.reset();
    stored_.reset();
    const sfs::SfsDirectory& dir = *volume_.directory;
    if (item_ >= dir.ItemCount() || !sfs::SfsDirectory::IsLive(dir.Item(item_)) ||
        !sfs::NamesEqual(sfs::SfsDirectory::NameOf(dir.Item(item_)), name_)) {
        throw Error("deleted or replaced while it was open");
    }
    stored_ = std::make_unique<sfs::SfsStoredFile>(volume_, item_);
    if (sfs::SfsBlockStream::IsBlockStream(*stored_)) {
        blocks_ = std::make_unique<sfs::SfsBlockStream>(*stored_);
    }
    // Set last, so that a failed reload leaves the numbers different and the next call tries
    // again.
    seenGeneration_ = volume_.generation;
}

void SfsOpenFile::Sync() {
    if (volume_.generation != seenGeneration_) Reload();
}

int SfsOpenFile::CompressionMode() {
    return Named([this] {
        Sync();
        return blocks_ ? blocks_->Mode() : 0;
    });
}

qint64 SfsOpenFile::Size() {
    return Named([this] {
        Sync();
        return blocks_ ? blocks_->Size() : stored_->Size();
    });
}

void SfsOpenFile::ReadAt(qint64 offset, char* out, qint64 size) {
    Named([&] {
        Sync();
        if (blocks_) {
            blocks_->ReadAt(offset, out, size);
        } else {
            stored_->ReadAt(offset, out, size);
        }
    });
}

void SfsOpenFile::WriteAt(qint64 offset, const char* data, qint64 size) {
    Named([&] {
        Sync();
        if (blocks_) {
            blocks_->WriteAt(offset, data, size);
        } else {
            stored_->WriteAt(offset, data, size);
        }
        // Takes over a generation moved by this write, so that the next Sync does not reload for
        // it.
        seenGeneration_ = volume_.generation;
    });
}

void SfsOpenFile::Resize(qint64 size) {
    Named([&] {
        Sync();
        if (blocks_) {
            blocks_->Resize(size);
        } else {
            stored_->Resize(size);
        }
        seenGeneration_ = volume_.generation;
    });
}

}  // namespace veldan
