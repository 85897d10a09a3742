/*
 * Presents a container as named files in a root folder, on top of one volume that bundles the page
 * file, cipher, space maps and directory. Creating and loading set these parts up in a fixed
 * order, because the space maps and the directory work through the page file, which in turn needs
 * the cipher for enciphered pages. File operations look a name up in the directory and go on with
 * its item index, and opened files are given the same volume. Changes reach the caller's storage
 * only when the container is serialized and the result is stored.
 */
#include "data/container/SingleFileSystem.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

#include "base/Errors.h"
#include "base/TextUtils.h"
#include "data/container/DiskFileReader.h"
#include "data/container/SfsBlockCodec.h"
#include "data/container/SfsBlockStream.h"
#include "data/container/SfsChecksum.h"
#include "data/container/SfsExporter.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsNames.h"
#include "data/container/SfsOpenFile.h"
#include "data/container/SfsStoredFile.h"
#include "data/container/SfsVolume.h"

namespace veldan {

using namespace sfs;

namespace {
constexpr int kNoMoreFiles = 18;  // the platform's "no more files"

std::string Quoted(const QByteArray& name) { return "'" + EscapedName(name).toStdString() + "'"; }

// The closing zero byte is part of the key text. MakeEmpty and LoadVolume both build the page
// cipher's key here, so a container made by the one can be read by the other.
QByteArray ContainerKeyText(const quint8* masterKey) {
    QByteArray text(reinterpret_cast<const char*>(masterKey), kMasterKeySize);
    text.append('\0');
    return text;
}

// Fills a volume with a new, empty container.
void MakeEmpty(SfsVolume& volume, int pageSize) {
    ContainerHeader header{};
    std::memcpy(header.signature, kHeaderSignature, 8);
    header.version = kVersionBits;
    header.pageSize = pageSize;
    header.extentSize = kExtentPages;
    header.reservedPages = kReservedPages;
    header.firstDirPage = kNoPage;
    header.totalPageCount = 1;
    // The old page file still holds a bare pointer to this cipher, so no page may be read until
    // the page file is replaced below.
    volume.cipher.reset();
    // An empty password makes a plain container. Otherwise the pages are enciphered under a random
    // master key, and the password serves only to encipher that key in the header.
    if (!volume.password.isEmpty()) {
        quint8 masterKey[kMasterKeySize];
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(masterKey), kMasterKeySize / 4);
        // Taken from the plain key, before the header's copy is enciphered, because LoadVolume
        // compares it with the checksum of the deciphered key.
        header.password.masterKeyCrc = Crc16(masterKey, kMasterKeySize);
        std::memcpy(header.password.masterKey, masterKey, kMasterKeySize);
        SfsCipher(volume.password).Encipher(header.password.masterKey, kMasterKeySize);
        header.enciphered = 1;
        volume.cipher = std::make_unique<SfsCipher>(ContainerKeyText(masterKey));
    }
    volume.pages = std::make_unique<SfsPageFile>(pageSize, header);
    volume.pages->SetCipher(volume.cipher.get());
    volume.pages->KeepWrittenPages(volume.keepWrittenPages);
    volume.space = std::make_unique<SfsSpaceManager>(*volume.pages);
    volume.directory = std::make_unique<SfsDirectory>(*volume.pages, *volume.space, header.enciphered != 0);
    volume.directory->Load();
    volume.passwordMatches = true;
    ++volume.generation;
}

// Replaces the volume's content by the page file `makePages` gives (which may throw); on any
// failure the volume is left empty.
template <typename MakePages>
void LoadVolume(SfsVolume& v, MakePages makePages) {
    // Read before anything is dropped, since the empty container built after a failure takes over
    // this page size. The volume must therefore already have a page file.
    const int pageSize = v.pages->geometry().pageSize;
    try {
        // The space maps and the directory were built on the old page file, so they go before it
        // is replaced.
        v.space.reset();
        v.directory.reset();
        v.cipher.reset();
        v.pages = makePages();
        const ContainerHeader& header = v.pages->header();
        v.passwordMatches = true;
        if (header.enciphered) {
            quint8 masterKey[kMasterKeySize];
            // Deciphers a copy, so that the header keeps the enciphered key it will be saved with.
            std::memcpy(masterKey, header.password.masterKey, kMasterKeySize);
            SfsCipher(v.password).Decipher(masterKey, kMasterKeySize);
            // A wrong password is not an error at this point. Loading carries on with the key it
            // yields, and callers learn of the mismatch from this flag.
            v.passwordMatches = Crc16(masterKey, kMasterKeySize) == quint16(header.password.masterKeyCrc);
            v.cipher = std::make_unique<SfsCipher>(ContainerKeyText(masterKey));
        }
        v.pages->SetCipher(v.cipher.get());
        v.pages->KeepWrittenPages(v.keepWrittenPages);
        v.space = std::make_unique<SfsSpaceManager>(*v.pages);
        // Runs before the directory is loaded, so damage in the space maps is reported before
        // anything builds on them.
        v.space->Validate();
        v.directory = std::make_unique<SfsDirectory>(*v.pages, *v.space, header.enciphered != 0);
        v.directory->Load();
        ++v.generation;
    } catch (...) {
        // If makePages threw, the old page file is still there but its cipher, space maps and
        // directory are gone, so all parts are built anew before the error goes on.
        MakeEmpty(v, pageSize);
        throw;
    }
}

bool MatchesSearch(const DirItem& item, const QByteArray& pattern, quint32 attributes) {
    // Like the platform: plain files always qualify, hidden/system/folder ones only when asked.
    const quint32 excluded = ~attributes & (kSfsAttrHidden | kSfsAttrSystem | kSfsAttrDirectory | 0x08u);
    // With only kSfsAttrHidden asked for, a hidden file matches, but one that is both hidden and a
    // system file does not. Items inside folders never match, as parent must be -1.
    return SfsDirectory::IsLive(item) && item.parent == -1 && (item.attributes & excluded) == 0 &&
           WildcardMatch(pattern, SfsDirectory::NameOf(item));
}

void FillRecord(const DirItem& item, SfsSearchRecord& record) {
    record.name = SfsDirectory::NameOf(item);
    record.attributes = item.attributes;
    record.size = item.size;
    record.lastWrite = FileTimeToDateTime(item.lastWrite);
}
}  // namespace

SingleFileSystem::SingleFileSystem(const QByteArray& password, int pageSize)
    : volume_(std::make_shared<SfsVolume>()) {
    if (pageSize < kMinPageSize) {
        throw Error("TPageFileManager.Create - page size should be >= " + std::to_string(kMinPageSize) + "bytes .");
    }
    if (pageSize > kMaxPageSize) throw Error("page size " + std::to_string(pageSize) + " is too large");
    if (password.size() > kMaxPasswordLength) {
        throw Error("Password length should be shorter then " + std::to_string(kMaxPasswordLength));
    }
    volume_->password = password;
    // A container that is about to be loaded starts out empty too: LoadVolume asks the present
    // page file for its size, and the accessors use the parts without testing for null.
    MakeEmpty(*volume_, pageSize);
}

SingleFileSystem::~SingleFileSystem() = default;

void SingleFileSystem::LoadFromStream(const QByteArray& serialized) {
    LoadVolume(*volume_, [&] { return std::make_unique<SfsPageFile>(serialized); });
}

void SingleFileSystem::LoadFromFile(const QString& path) {
    auto file = std::make_unique<DiskFileReader>(path);
    // A pipe has no offsets to read pages at: it is read whole.
    if (file->IsSequential()) return LoadFromStream(file->ReadAll());
    // The reader is moved out of `file`, so this function can be called just once, which is all
    // LoadVolume does.
    LoadVolume(*volume_, [&] { return std::make_unique<SfsPageFile>(std::move(file)); });
}

std::unique_ptr<SingleFileSystem> SingleFileSystem::OpenFileForReading(const QString& path,
                                                                      const QByteArray& password) {
    auto container = std::make_unique<SingleFileSystem>(password);
    // Otherwise opening a file would save its access time, and the first write makes a page file
    // on disk load itself whole into memory. Loading does not reset the setting.
    container->SetRecordAccess(false);
    // Handlers are tried in order, so a FileError passes through unchanged and does not reach the
    // general one.
    try {
        container->LoadFromFile(path);
    } catch (const FileError&) {
        throw;  // already names the file and the cause
    } catch (const Error& e) {
        const QString cause = QString::fromUtf8(e.what());
        // The prefix is added only where the message lacks it, so it appears once. All three texts
        // go into a single arg call, which keeps a path containing something like %2 from being
        // taken for a placeholder.
        throw FormatError(QStringLiteral("%1: %2%3")
                              .arg(path, cause.startsWith(QLatin1String("damaged container")) ? QString()
                                                                                              : QStringLiteral("damaged container: "),
                                   cause)
                              .toStdString());
    }
    // Here a password that does not match becomes an error, while LoadFromFile on its own just
    // records it.
    if (!container->PasswordMatches()) {
        throw Error(QStringLiteral("%1: the key set's password does not open this container (it was made with "
                                   "another one)")
                        .arg(path)
                        .toStdString());
    }
    return container;
}

bool SingleFileSystem::HasDuplicateNames() const { return volume_->directory->HasDuplicateNames(); }

QByteArray SingleFileSystem::SaveToBytes() const {
    // Must come before Serialized, which sees only the page file and not changes the directory
    // still holds.
    volume_->directory->Flush();
    return volume_->pages->Serialized();
}

void SingleFileSystem::SaveToStream(MemoryStream& stream) const { stream.write(SaveToBytes()); }

bool SingleFileSystem::PasswordMatches() const { return volume_->passwordMatches; }

bool SingleFileSystem::IsEnciphered() const { return volume_->Enciphered(); }

void SingleFileSystem::SetRecordAccess(bool on) { volume_->recordAccess = on; }

void SingleFileSystem::SetKeepWrittenPages(bool on) {
    // Kept in the volume as well, because creating or loading a container makes a new page file,
    // which is given the setting from there.
    volume_->keepWrittenPages = on;
    volume_->pages->KeepWrittenPages(on);
}

int SingleFileSystem::PageSize() const { return volume_->pages->geometry().pageSize; }

qint64 SingleFileSystem::PageCount() const { return volume_->pages->PageCount(); }

bool SingleFileSystem::FileExists(const QByteArray& name) const {
    return volume_->directory->FindInRoot(name) >= 0;
}

int SingleFileSystem::FindFirst(const QByteArray& wildcard, quint32 attributes, SfsSearchRecord& record) {
    record.searchPattern = wildcard;
    record.searchAttributes = attributes;
    record.nextItem = 0;
    return FindNext(record);
}

// The whole search state lies in the record, so several searches can run side by side. nextItem is
// the directory index to look at next, not a count of matches: after a match at index 4 it is 5.
// At the end it becomes -1, and further calls keep returning kNoMoreFiles.
int SingleFileSystem::FindNext(SfsSearchRecord& record) {
    if (record.nextItem < 0) return kNoMoreFiles;
    const SfsDirectory& dir = *volume_->directory;
    for (int i = record.nextItem; i < dir.ItemCount(); ++i) {
        if (MatchesSearch(dir.Item(i), record.searchPattern, record.searchAttributes)) {
            FillRecord(dir.Item(i), record);
            record.nextItem = i + 1;
            return 0;
        }
    }
    record.nextItem = -1;
    return kNoMoreFiles;
}

void SingleFileSystem::FindClose(SfsSearchRecord& record) {
    // Leaves the record as if the search had run out, so a later FindNext finds nothing.
    record.nextItem = -1;
    record.searchPattern.clear();
}

QList<SfsSearchRecord> SingleFileSystem::List(const QByteArray& wildcard) const {
    QList<SfsSearchRecord> records;
    const SfsDirectory& dir = *volume_->directory;
    for (int i = 0; i < dir.ItemCount(); ++i) {
        if (MatchesSearch(dir.Item(i), wildcard, kSfsAttrAny)) {
            SfsSearchRecord record;
            FillRecord(dir.Item(i), record);
            records.append(record);
        }
    }
    return records;
}

std::unique_ptr<SfsFileStream> SingleFileSystem::OpenFile(const QByteArray& name, int mode) {
    SfsVolume& v = *volume_;
    const int index = v.directory->FindInRoot(name);
    if (index < 0) throw Error("TSFSUserFileStream.Create - unable to open file " + Quoted(name));
    // Only the low two bits of the mode count: 0 opens for reading, 1 and 2 allow writing, and 3
    // is refused. Higher bits are ignored.
    if ((mode & 3) == 3) throw Error("invalid open mode " + std::to_string(mode) + " for " + Quoted(name));
    const DirItem& item = v.directory->Item(index);
    if (item.attributes & kSfsAttrDirectory) throw Error(Quoted(name) + " is a folder, not a file");
    if (item.hasOwnPassword) throw Error(Quoted(name) + " has its own password, which this version cannot open");
    auto file = std::make_unique<SfsOpenFile>(volume_, index, (mode & 3) != 0);
    // The container is writable, so opening records the access, as the format wants.
    if (v.recordAccess) {
        // Comes after the file has been opened, so a failed opening leaves the access time alone.
        // The generation stays as it is, because no content or page list changes.
        v.directory->MutableItem(index).lastAccess = FileTimeNow();
        v.directory->SaveItem(index);
    }
    return std::unique_ptr<SfsFileStream>(new SfsFileStream(std::move(file)));
}

std::unique_ptr<SfsFileStream> SingleFileSystem::CreateFile(const QByteArray& name, int compressionMode) {
    SfsVolume& v = *volume_;
    // Name and mode are checked before anything is touched, so a refused call leaves an existing
    // file with its content.
    if (!IsSafeFileName(name)) throw Error("invalid file name " + Quoted(name) + " for a container file");
    if (compressionMode != 0) CheckWritableMode(compressionMode);
    int index = v.directory->FindInRoot(name);
    if (index >= 0) {
        if (v.directory->Item(index).attributes & kSfsAttrDirectory) {
            throw Error(Quoted(name) + " is a folder, not a file");
        }
        // An existing file is emptied, not replaced: it keeps its item index, creation time and
        // attributes. Resize raises the generation by itself, whereas the branch for a new item
        // has to do so explicitly.
        SfsStoredFile(v, index).Resize(0);
    } else {
        DirItem item{};
        item.firstMapPage = kNoPage;
        item.created = item.lastWrite = item.lastAccess = FileTimeNow();
        item.attributes = kSfsAttrArchive;
        item.parent = -1;
        std::memcpy(item.name, name.constData(), std::size_t(name.size()));
        index = v.directory->AddItem(item);
        ++v.generation;
    }
    if (compressionMode != 0) {
        // The block stream is set up before the file is opened, so SfsOpenFile meets a compressed
        // file that is already initialised. The block scope ends this temporary view of the file
        // first.
        SfsStoredFile stored(v, index);
        SfsBlockStream::Initialize(stored, compressionMode);
    }
    auto file = std::make_unique<SfsOpenFile>(volume_, index, true);
    return std::unique_ptr<SfsFileStream>(new SfsFileStream(std::move(file)));
}

void SingleFileSystem::DeleteFile(const QByteArray& name) {
    SfsVolume& v = *volume_;
    const int index = v.directory->FindInRoot(name);
    if (index < 0) throw Error("cannot delete " + Quoted(name) + ": no such file in the container");
    // The pages must be given up while the item still names its first map page; once that is
    // cleared below, nothing leads to them any more. Folders skip this step.
    if (!(v.directory->Item(index).attributes & kSfsAttrDirectory)) SfsStoredFile(v, index).Resize(0);
    DirItem& item = v.directory->MutableItem(index);
    // The item is only flagged and saved under its own index, so the indexes held by open files go
    // on meaning the same items.
    item.deleted = 1;
    item.firstMapPage = kNoPage;
    item.size = 0;
    v.directory->SaveItem(index);
    ++v.generation;
}

SfsFileTimes SingleFileSystem::FileTimes(const QByteArray& name) const {
    const int index = volume_->directory->FindInRoot(name);
    if (index < 0) throw Error("no file " + Quoted(name) + " in the container");
    const DirItem& item = volume_->directory->Item(index);
    return {item.created, item.lastWrite, item.lastAccess};
}

// Set the times after writing the content, since each later write or resize puts the present time
// into lastWrite again. The generation is left alone, as cached page lists stay valid.
void SingleFileSystem::SetFileTimes(const QByteArray& name, const SfsFileTimes& times) {
    SfsDirectory& dir = *volume_->directory;
    const int index = dir.FindInRoot(name);
    if (index < 0) throw Error("no file " + Quoted(name) + " in the container");
    DirItem& item = dir.MutableItem(index);
    item.created = times.created;
    item.lastWrite = times.lastWrite;
    item.lastAccess = times.lastAccess;
    dir.SaveItem(index);
}

QByteArray SingleFileSystem::ReadFile(const QByteArray& name) { return OpenFile(name, 0)->ReadAll(); }

void SingleFileSystem::WriteFile(const QByteArray& name, const QByteArray& content) {
    // An existing file is opened, not created again, because CreateFile would empty it and set it
    // up without compression. A new file is stored uncompressed.
    auto stream = FileExists(name) ? OpenFile(name, 2) : CreateFile(name, 0);
    stream->LoadFromStream(content);
}

QList<SfsSearchRecord> SingleFileSystem::ListFile(const QString& path, const QByteArray& password,
                                                  bool* passwordMatches) {
    // A password that does not match is reported through the pointer, if one is given, and the
    // listing is still returned. No file is opened, so no access time is written.
    SingleFileSystem container(password);
    container.LoadFromFile(path);
    if (passwordMatches != nullptr) *passwordMatches = container.PasswordMatches();
    return container.List();
}

void SingleFileSystem::ExportFiles(const QByteArray& wildcard, const QString& folder, bool keepExisting,
                                    bool includeSubFolders, quint32 attributes) {
    SfsExporter(volume_).Export(wildcard, folder, keepExisting, includeSubFolders, attributes);
}

}  // namespace veldan
