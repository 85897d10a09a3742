#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "base/MemoryStream.h"
#include "data/container/SfsFileStream.h"

namespace veldan {

// File attribute bits as the platform's directory search knows them.
inline constexpr quint32 kSfsAttrReadOnly = 0x01;
inline constexpr quint32 kSfsAttrHidden = 0x02;
inline constexpr quint32 kSfsAttrSystem = 0x04;
inline constexpr quint32 kSfsAttrDirectory = 0x10;
inline constexpr quint32 kSfsAttrArchive = 0x20;
inline constexpr quint32 kSfsAttrAny = 0xFFFFFFFF;

// One file's entry as a directory search returns it. The fields after `lastWrite` belong to the
// search in progress; callers leave them alone.
struct SfsSearchRecord {
    QByteArray name;          // Windows-1252 bytes, as stored
    quint32 attributes = 0;
    qint64 size = 0;          // size as stored: the compressed size for a compressed file
    QDateTime lastWrite;      // UTC
    QByteArray searchPattern;
    quint32 searchAttributes = 0;
    int nextItem = -1;        // directory item where FindNext continues; -1 = no search open
};

// A file's three times as the directory stores them (platform file times, see SfsNames.h).
struct SfsFileTimes {
    qint64 created = 0;
    qint64 lastWrite = 0;
    qint64 lastAccess = 0;
};

struct SfsVolume;

// The encrypted single-file container: named files in a page file, optionally enciphered with a
// password and compressed per file. It lives in memory: LoadFromStream takes a whole serialized
// container, SaveToBytes/SaveToStream give one back. All names are Windows-1252 byte strings and
// are compared without regard to letter case. Only the root folder is addressed by name; folders
// stored by other writers are honoured by ExportFiles.
//
// Errors: refusals and damage raise veldan::Error (texts of the container format) or FormatError
// ("damaged container: ..."); a failed call leaves the container consistent (a failed write may
// have stored part of its bytes), and a failed LoadFromStream leaves it empty.
//
// Not thread-safe. Streams from OpenFile/CreateFile notice when another stream or the container
// changes their file underneath (reload, delete) and then reread their place or fail with a clear
// error instead of reading stale pages; one that outlives its container stays harmless.
class SingleFileSystem {
public:
    // An empty writable container held in memory. Throws Error with the container's texts for a
    // page size below 544 or a password longer than 32 characters. Empty password = not enciphered.
    explicit SingleFileSystem(const QByteArray& password, int pageSize = 4096);
    ~SingleFileSystem();
    SingleFileSystem(const SingleFileSystem&) = delete;
    SingleFileSystem& operator=(const SingleFileSystem&) = delete;

    // Replaces the whole container by a serialized one. The password given at creation deciphers
    // its master key; a wrong password is not refused (see PasswordMatches). Throws on damage and
    // then leaves an empty container.
    void LoadFromStream(const QByteArray& serialized);
    void LoadFromStream(const MemoryStream& stream) { LoadFromStream(stream.bytes()); }
    // LoadFromStream from a container file on disk, read page by page as pages are used rather
    // than whole: until something is written (which reads the whole file first), the container
    // holds only the page at hand and its directory. For readers of large containers (extract,
    // list, report). The file must only ever be replaced by renaming while it is loaded; one
    // shortened in place gives FormatError at the next read. Throws FileError when it cannot be
    // opened or read, and the errors of LoadFromStream.
    void LoadFromFile(const QString& path);
    QByteArray SaveToBytes() const;                       // outer header + page file
    void SaveToStream(MemoryStream& stream) const;        // written at the stream's position

    // False when the container is enciphered and the password given at creation does not open
    // its master key (a loaded container then lists no usable names).
    bool PasswordMatches() const;
    bool IsEnciphered() const;
    // Opening a file records its last access time in the directory (on by default, as the format
    // wants). Readers that only look, such as reports over many results files, switch it off so
    // that reading never rewrites a page.
    void SetRecordAccess(bool on);
    // For a container that is saved again and again with small changes (the results file): keeps
    // a plain copy of every enciphered page written from now on, so that a page written again
    // with the same content is not enciphered again (the bytes saved are the same either way)
    // and reads of it need no deciphering. Off by default: it holds a second copy of what is
    // written. Stays set across LoadFromStream.
    void SetKeepWrittenPages(bool on);
    int PageSize() const;
    qint64 PageCount() const;

    bool FileExists(const QByteArray& name) const;        // root only, case-insensitive

    // Directory search over the root like the platform's: wildcard with * and ?, case-insensitive
    // ("*.*" matches every name); files carrying the hidden, system or directory attribute are
    // found only when `attributes` includes that bit. FindFirst/FindNext return 0 on success,
    // non-zero when no (more) match; FindClose ends the search.
    int FindFirst(const QByteArray& wildcard, quint32 attributes, SfsSearchRecord& record);
    int FindNext(SfsSearchRecord& record);
    void FindClose(SfsSearchRecord& record);
    QList<SfsSearchRecord> List(const QByteArray& wildcard = "*.*") const;  // convenience

    // Lists the root files of a container file on disk (List("*.*")): only its header, space map
    // and directory pages are read, not the content. Sets *passwordMatches
    // like PasswordMatches(). Throws like LoadFromFile.
    static QList<SfsSearchRecord> ListFile(const QString& path, const QByteArray& password,
                                           bool* passwordMatches = nullptr);
    // A container file opened for reading: read as used (LoadFromFile), access times not recorded.
    // Every failure names `path` and its cause once: FileError when it cannot be read,
    // FormatError "PATH: damaged container: ..." when it does not load, Error when `password`
    // does not open it.
    static std::unique_ptr<SingleFileSystem> OpenFileForReading(const QString& path, const QByteArray& password);
    // Whether two live root files share a name (only a damaged or foreign container has that);
    // FileExists and OpenFile then find the first of them.
    bool HasDuplicateNames() const;

    // mode 0 = read, 2 = read and write. A missing name throws the container's text.
    std::unique_ptr<SfsFileStream> OpenFile(const QByteArray& name, int mode);
    // Creates (or truncates) a file; compression mode 0 (stored), 1,2,5 (zlib), 3,4,6 (PPMd),
    // 7,8,9 (bzip2). Modes above 9 are refused. Names must be 1 to 259 bytes without "/",
    // "\" or ":" and not "." or "..".
    std::unique_ptr<SfsFileStream> CreateFile(const QByteArray& name, int compressionMode = 0);
    void DeleteFile(const QByteArray& name);              // missing name throws
    // The stored times of a file, and setting them back (for rewriting a file's content without
    // making it look newly written, such as re-grading a stored answer). Missing name throws.
    SfsFileTimes FileTimes(const QByteArray& name) const;
    void SetFileTimes(const QByteArray& name, const SfsFileTimes& times);
    QByteArray ReadFile(const QByteArray& name);                      // whole plain content
    void WriteFile(const QByteArray& name, const QByteArray& content); // create or replace content

    // Exports matching files into `folder` (never outside it; created when missing),
    // keepExisting = do not overwrite. Each file is written whole under a temporary name and
    // renamed into place, so a failure leaves no partial file.
    // Folders of the container become sub-folders when includeSubFolders. Every name is checked
    // before anything is written: a name that is no safe disk file name (base/SafeFileName.h:
    // nothing that could leave the folder or that disks refuse) throws FormatError and nothing
    // is written. Each disk file gets the
    // item's read-only attribute and last write time. Two files of one name (letter case
    // ignored) throw FormatError before anything is written. Throws FileError when a file cannot
    // be written or replaced (naming it and the cause) and the file's read errors, naming it.
    void ExportFiles(const QByteArray& wildcard, const QString& folder, bool keepExisting,
                     bool includeSubFolders = true, quint32 attributes = kSfsAttrAny);

private:
    std::shared_ptr<SfsVolume> volume_;  // shared with open streams
};

}  // namespace veldan
