#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTime>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "data/IniList.h"
#include "base/BackgroundFileReplacer.h"
#include "base/MemoryStream.h"

namespace veldan {

class SingleFileSystem;

// The package store: holds the candidate's exam package while the exam runs. The item container
// is opened from the results file, the media container from the media package; the item table
// (Reactivos.cfg) and the five side files live in memory as lists of lines.
//
// Every change is made in memory first. StoreItem writes an item document followed by the item
// table and all five side files into the container; MarkItem writes the item table alone.
// WriteResults alone touches the disk: it replaces the results file atomically and durably.
//
// Item numbers are 1-based lines of the item table. "Without a package" (no item container) the
// item readers answer empty texts or 0 and the writers answer false. Used from one thread (the
// flush of the results write alone waits on a worker).
class PackageStore {
public:
    // Plain message boxes the store shows (the exam window supplies them; tests record them).
    using MessageSink = std::function<void(const QString&)>;
    // The wall clock for the logs' HORA values.
    using Clock = std::function<QTime()>;

    static inline const QByteArray kItemTable = "Reactivos.cfg";
    static inline const QByteArray kExamInfo = "InfoExamen.txt";
    static inline const QByteArray kMachineInfo = "InfoMaquina.txt";
    static inline const QByteArray kTimes = "Tiempos.txt";
    static inline const QByteArray kEventLog = "Secuencia.txt";
    static inline const QByteArray kGrades = "Califica.txt";

    explicit PackageStore(MessageSink messages = {}, Clock clock = {});
    ~PackageStore();
    PackageStore(const PackageStore&) = delete;
    PackageStore& operator=(const PackageStore&) = delete;

    // Opens a serialized container as the item container and loads the item table and the side
    // files that exist in it. True when it opened and holds at least one file; never throws.
    // A side file that is missing or does not read leaves its list empty and is noted (see
    // MissingSideFiles, UnreadableSideFiles); the item table is not a side file.
    bool OpenPackage(const QByteArray& packageBytes, const QByteArray& password);
    const QByteArrayList& MissingSideFiles() const { return missingSideFiles_; }
    const QByteArrayList& UnreadableSideFiles() const { return unreadableSideFiles_; }
    // Reads the score an item document holds in its grade record; nothing when it holds none.
    using StoredScoreReader = std::function<std::optional<double>(const QByteArray& document)>;
    // Puts every missing or unreadable side file back into the container so that the exam can go
    // on storing: the grades rebuilt from the item documents through `storedScore`, the event log
    // started afresh with a record of the gap, the others empty. An unreadable file cannot be
    // replaced in place, so then the container is rebuilt from every file that still reads (an
    // item document that does not read is left out and reads as missing). Returns the names of
    // the unreadable files it replaced. Container errors pass on.
    QByteArrayList RepairSideFiles(const StoredScoreReader& storedScore);
    bool OpenMedia(const QByteArray& mediaBytes, const QByteArray& password);
    // For readers that only look (reports): containers opened from now on do not record access
    // times, so reading a package never rewrites any of its pages.
    void SetRecordAccess(bool on) { recordAccess_ = on; }
    // Exports every media file into `folder`: a file already there is kept when its size is the
    // media file's, and written again otherwise (a file cut short by a full disk). Every name must
    // be a safe file name (else FormatError before anything is written); every write is atomic
    // and checked (FileWriteError). False without media.
    bool ExportMedia(const QString& folder);

    int ItemCount() const;
    QByteArray ItemName(int n) const;
    // Fields 2 and 5 as integers; a field that is not an integer throws FormatError, and so does
    // an item number outside the table.
    int ItemType(int n) const;
    int ItemInstruction(int n) const;
    // Field 6; "0" when empty or missing.
    QByteArray ItemState(int n) const;
    // Field k; "0" when the line is shorter, empty when n is outside the table.
    QByteArray ItemField(int n, int k) const;
    // Changes field k of line n in memory, first padding a shorter line with "0" fields.
    void SetItemField(int n, int k, const QByteArray& text);
    // Replaces field 6 (when the line has six fields) and writes the item table into the container.
    bool MarkItem(int n, const QByteArray& text);

    // Item n's document into `stream` (content replaced, position 0). False when it is missing,
    // empty or anything fails.
    bool ReadItem(int n, MemoryStream& stream) const;
    // Whether the container holds a document of item n's name (readable or not).
    bool HasItemDocument(int n) const;
    // Writes the document (from position 0) unless the stream is empty, then the item table and
    // all side files. Container errors (a missing side file, a missing document) pass on.
    bool StoreItem(MemoryStream& stream, int n);
    // Writes the item table and all side files into the container (what StoreItem does after the
    // document). False without a package; container errors pass on.
    bool StoreLists();

    void LogTime(int n, const QByteArray& itemName, qint64 seconds);
    void LogEvent(const QByteArray& event);
    void LogVisit(int n, const QByteArray& itemName, const QByteArray& guideLog, const QByteArray& formularyLog,
                  const QByteArray& calculatorLog, const QByteArray& calculatorUse, const QByteArray& helpLog,
                  qint64 seconds);
    void LogGrade(int n, const QByteArray& itemName, double score);
    // Line k (1-based) of the exam information, padding with empty lines.
    void SetExamInfo(int k, const QByteArray& text);

    // Replaces the results file with the whole item container, atomically and durably (a crash
    // leaves the old or the new file, never a torn one). The results file is rewritten on every
    // item change, so it goes through a spare file beside it (SparePath; see
    // ReplaceFileThroughSpare), which afterwards holds an earlier results file. Throws Error
    // without a package and FileWriteError when writing fails.
    void WriteResults(const QString& path);
    // WriteResults in two steps, so that the caller can go on while the disk flushes: Begin
    // serialises the container (its errors throw here) and writes the bytes to the spare, and a
    // worker thread flushes and swaps it in; Finish waits and throws FileWriteError when the write
    // failed. The container may be read and changed in between (the bytes of the moment Begin was
    // called are written); a write begun while one runs waits for it first. A store that still
    // writes waits in its destructor.
    void BeginWriteResults(const QString& path);
    // Says that BeginWriteResults follows shortly, so that the disk write starts without delay.
    void PrepareWriteResults();
    // Waits at most `timeout` for the write begun last; true when it is over (Finish reports how).
    bool WaitForResultsWrite(std::chrono::milliseconds timeout);
    void FinishWriteResults();
    // The spare file that WriteResults keeps beside `resultsPath` ("FA001.dat.anterior"): never
    // read, and no results file for the tools that collect "*.dat".
    static QString SparePath(const QString& resultsPath);

    const QByteArrayList& ItemTable() const { return itemTable_; }
    const QByteArrayList& ExamInfo() const { return examInfo_; }
    const QByteArrayList& MachineInfo() const { return machineInfo_; }
    QByteArrayList Times() const { return times_.Lines(); }
    QByteArrayList EventLog() const { return eventLog_.Lines(); }
    QByteArrayList Grades() const { return grades_.Lines(); }
    SingleFileSystem* ItemContainer() const { return items_.get(); }
    SingleFileSystem* MediaContainer() const { return media_.get(); }

private:
    bool OpenContainer(std::unique_ptr<SingleFileSystem>& slot, const QByteArray& bytes, const QByteArray& password);
    QByteArray Line(int n) const;  // empty when outside the table
    // Field k of line n as an integer; 0 without a package, FormatError otherwise.
    int IntegerItemField(int n, int k) const;
    QByteArray Now() const;
    // The lowest k from 1 whose SECUENCIA_k section does not exist yet. Sections are never
    // removed during a run, so the search goes on from where the last one stopped.
    QByteArray NextSequenceSection(const IniText& log);
    void WriteList(const QByteArray& fileName, const QByteArrayList& lines);
    // Into an existing file; with `create` the file is created or replaced.
    void WriteText(const QByteArray& fileName, const QByteArray& text, bool create = false);
    QByteArray SideFileText(const QByteArray& name) const;
    // Replaces the item container by a new one holding every file that reads, but `leaveOut`.
    void RebuildContainer(const QByteArrayList& leaveOut);

    MessageSink messages_;
    Clock clock_;
    QByteArrayList itemTable_;
    std::unique_ptr<SingleFileSystem> items_;
    std::unique_ptr<SingleFileSystem> media_;
    QByteArrayList examInfo_;
    QByteArrayList machineInfo_;
    IniList eventLog_;
    IniList times_;
    IniList grades_;
    int nextSequence_ = 1;
    bool recordAccess_ = true;
    QByteArray password_;
    QByteArrayList missingSideFiles_;
    QByteArrayList unreadableSideFiles_;
    BackgroundFileReplacer resultsWriter_;  // last, so that a running write ends first
};

}  // namespace veldan
