/*
 * Keeps an exam package in memory as two containers, items and media, with the item table and side
 * files as lists beside them. OpenPackage fills the lists from the item container; the setters and
 * Log methods then change the lists alone. StoreItem, StoreLists and MarkItem copy lists back into
 * the container, and BeginWriteResults serialises the container, so a logged change reaches the
 * results file only after a store and then a write. Stores write into existing files, so
 * RepairSideFiles has to run first when OpenPackage has noted a missing or unreadable side file.
 */
#include "data/PackageStore.h"

#include <QDir>
#include <QFileInfo>

#include "base/Errors.h"
#include "base/SafeFileName.h"
#include "base/TextUtils.h"
#include "base/FileIo.h"
#include "data/IniText.h"
#include "base/NumberText.h"
#include "base/FixedDelimiterFields.h"
#include "base/TextLines.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

namespace {

constexpr int kPageSize = 4096;
constexpr quint32 kArchiveAttribute = 0x20;

FixedDelimiterFields Fields(const QByteArray& line) {
    FixedDelimiterFields fields;
    fields.delimiter = "|";
    fields.Parse(line);
    return fields;
}

int IntegerField(const QByteArray& text, int n, int k) {
    if (const auto value = ParseInt(text)) return *value;
    throw FormatError(QStringLiteral("item %1: field %2 is not an integer: \"%3\"")
                          .arg(n)
                          .arg(k)
                          .arg(DecodeCp1252(text))
                          .toStdString());
}

}  // namespace

PackageStore::PackageStore(MessageSink messages, Clock clock)
    : messages_(std::move(messages)), clock_(std::move(clock)) {
    // Calling an empty std::function throws, so missing callbacks are replaced here and the other
    // methods call both without a test.
    if (!messages_) messages_ = [](const QString&) {};
    if (!clock_) clock_ = [] { return QTime::currentTime(); };
}

// The body runs before the members are destroyed, so the containers go first and resultsWriter_
// after them. A write still running works from the bytes BeginWriteResults serialised, not from
// the container.
PackageStore::~PackageStore() {
    items_.reset();
    media_.reset();
}

// Replaces the container in `slot` and tells whether the new one holds a file. False does not mean
// an empty slot: after a failed load or an empty search the new container can stay there, and the
// old one is gone either way.
bool PackageStore::OpenContainer(std::unique_ptr<SingleFileSystem>& slot, const QByteArray& bytes,
                               const QByteArray& password) {
    try {
        slot.reset();
        slot = std::make_unique<SingleFileSystem>(password, kPageSize);
        slot->SetRecordAccess(recordAccess_);
        slot->LoadFromStream(bytes);
        int count = 0;
        SfsSearchRecord record;
        for (int found = slot->FindFirst("*.*", kArchiveAttribute, record); found == 0; found = slot->FindNext(record))
            ++count;
        slot->FindClose(record);
        return count > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool PackageStore::OpenPackage(const QByteArray& packageBytes, const QByteArray& password) {
    missingSideFiles_.clear();
    unreadableSideFiles_.clear();
    password_ = password;
    const bool opened = OpenContainer(items_, packageBytes, password);
    // Every item change stores the lists again and saves the whole container: what did not
    // change is not enciphered again.
    if (items_) items_->SetKeepWrittenPages(true);
    if (!opened) return false;
    itemTable_.clear();
    // Reads one file and hands its lines to `assign`; a read error comes before the assignment and
    // leaves the list untouched. The item table is not noted when it fails: its list was cleared
    // above, so ItemCount is then 0 while OpenPackage still returns true.
    const auto load = [this](const QByteArray& name, const auto& assign) {
        if (!items_->FileExists(name)) {
            if (name != kItemTable) missingSideFiles_.append(name);
            return;
        }
        try {
            assign(LinesFromText(items_->ReadFile(name)));
        } catch (const std::exception&) {
            // An unreadable file leaves its list as it was, like a missing one; it is noted so
            // that the shell can put it back and the reports can say so.
            if (name != kItemTable) unreadableSideFiles_.append(name);
        }
    };
    load(kItemTable, [this](QByteArrayList lines) { itemTable_ = std::move(lines); });
    load(kTimes, [this](QByteArrayList lines) { times_.Assign(std::move(lines)); });
    load(kExamInfo, [this](QByteArrayList lines) { examInfo_ = std::move(lines); });
    load(kMachineInfo, [this](QByteArrayList lines) { machineInfo_ = std::move(lines); });
    load(kEventLog, [this](QByteArrayList lines) { eventLog_.Assign(std::move(lines)); });
    load(kGrades, [this](QByteArrayList lines) { grades_.Assign(std::move(lines)); });
    // Restarts the search for a free section in the log just loaded: with SECUENCIA_1 to
    // SECUENCIA_3 present, the next record becomes SECUENCIA_4.
    nextSequence_ = 1;
    return true;
}

QByteArrayList PackageStore::RepairSideFiles(const StoredScoreReader& storedScore) {
    if (!items_) return {};
    // The order of the steps below matters: grades are rebuilt in memory while the old container
    // can still be read, then the container is replaced if needed, then the files are written.
    const QByteArrayList broken = missingSideFiles_ + unreadableSideFiles_;
    if (broken.contains(kGrades)) {
        grades_.Assign({});
        MemoryStream document;
        for (int n = 1; n <= ItemCount(); ++n) {
            if (!ReadItem(n, document)) continue;
            if (const auto score = storedScore(document.bytes())) LogGrade(n, ItemName(n), *score);
        }
    }
    // Only an unreadable log gets the gap record; a missing one is written back from the list in
    // memory. The numbering restarts because the sections it had passed are gone.
    if (unreadableSideFiles_.contains(kEventLog)) {
        eventLog_.Assign({});
        nextSequence_ = 1;
        LogEvent("\"Registro de secuencia ilegible: los eventos anteriores se perdieron.\"");
    }
    // A file whose pages do not read can neither be deleted nor rewritten in place: the container
    // is then built afresh from every file that still reads.
    if (!unreadableSideFiles_.isEmpty()) RebuildContainer(broken);
    // Creating is needed here: the missing names have no file to open, and after a rebuild the
    // unreadable ones were left out as well.
    for (const QByteArray& name : broken) WriteText(name, SideFileText(name), true);
    const QByteArrayList replaced = unreadableSideFiles_;
    missingSideFiles_.clear();
    unreadableSideFiles_.clear();
    return replaced;
}

bool PackageStore::OpenMedia(const QByteArray& mediaBytes, const QByteArray& password) {
    return OpenContainer(media_, mediaBytes, password);
}

// Maps the five side files to their lists for RepairSideFiles. A further side file needs a branch
// here as well as in OpenPackage and StoreLists; without it the repair would write an empty text.
QByteArray PackageStore::SideFileText(const QByteArray& name) const {
    if (name == kExamInfo) return TextFromLines(examInfo_);
    if (name == kMachineInfo) return TextFromLines(machineInfo_);
    if (name == kTimes) return times_.Text();
    if (name == kEventLog) return eventLog_.Text();
    if (name == kGrades) return grades_.Text();
    return {};
}

void PackageStore::RebuildContainer(const QByteArrayList& leaveOut) {
    auto fresh = std::make_unique<SingleFileSystem>(password_, kPageSize);
    fresh->SetRecordAccess(recordAccess_);
    fresh->SetKeepWrittenPages(true);
    for (const SfsSearchRecord& file : items_->List("*.*")) {
        if (leaveOut.contains(file.name)) continue;
        try {
            fresh->WriteFile(file.name, items_->ReadFile(file.name));
        } catch (const std::exception&) {
            // A damaged item document stays out; its item then reads as missing.
        }
    }
    // Destroys the old container, so a pointer obtained earlier from ItemContainer() dangles from
    // here on.
    items_ = std::move(fresh);
}

bool PackageStore::ExportMedia(const QString& folder) {
    if (!media_) return false;
    const QList<SfsSearchRecord> files = media_->List("*.*");
    for (const SfsSearchRecord& file : files) {
        // Media names become paths on disk: the strict rule, checked before anything is written.
        if (!IsSafeFileName(file.name))
            throw FormatError(QStringLiteral("media file name \"%1\" is not a safe file name")
                                  .arg(DecodeCp1252(file.name))
                                  .toStdString());
    }
    const QDir target(folder);
    for (const SfsSearchRecord& file : files) {
        const QString path = target.filePath(DecodeCp1252(file.name));
        const QFileInfo existing(path);
        // Size is the whole test: for a 5000-byte media file, 3200 bytes on disk are written again
        // and 5000 bytes are kept.
        if (existing.isFile() && existing.size() == media_->OpenFile(file.name, 0)->Size()) continue;
        WriteFileAtomically(path, media_->ReadFile(file.name));
    }
    return true;
}

int PackageStore::ItemCount() const { return items_ ? static_cast<int>(itemTable_.size()) : 0; }

QByteArray PackageStore::Line(int n) const {
    return n >= 1 && n <= itemTable_.size() ? itemTable_[n - 1] : QByteArray();
}

QByteArray PackageStore::ItemName(int n) const { return items_ ? Fields(Line(n)).Field(1) : QByteArray(); }

int PackageStore::IntegerItemField(int n, int k) const {
    if (!items_) return 0;
    // Checked apart from Line, whose empty text would otherwise be reported as a bad field instead
    // of a bad item number.
    if (n < 1 || n > itemTable_.size())
        throw FormatError(QStringLiteral("there is no item %1").arg(n).toStdString());
    return IntegerField(Fields(Line(n)).Field(k), n, k);
}

int PackageStore::ItemType(int n) const { return IntegerItemField(n, 2); }

int PackageStore::ItemInstruction(int n) const { return IntegerItemField(n, 5); }

QByteArray PackageStore::ItemState(int n) const {
    if (!items_) return {};
    const QByteArray state = Fields(Line(n)).Field(6);
    return state.isEmpty() ? QByteArray("0") : state;
}

// An absent field and an empty one differ here: for "A||3", field 2 is empty and field 4 is "0".
// ItemState answers "0" for both.
QByteArray PackageStore::ItemField(int n, int k) const {
    if (!items_ || n < 1 || n > itemTable_.size()) return {};
    const FixedDelimiterFields fields = Fields(Line(n));
    return k > fields.Count() ? QByteArray("0") : fields.Field(k);
}

// Touches only the line in memory; the container gets it with the next MarkItem or store. Setting
// field 5 of "A|2" to "7" pads three "0" fields, replaces the last and gives "A|2|0|0|7".
void PackageStore::SetItemField(int n, int k, const QByteArray& text) {
    if (!items_ || n < 1 || n > itemTable_.size() || k < 1) return;
    FixedDelimiterFields fields = Fields(Line(n));
    while (fields.Count() < k) fields.AddField("0");
    fields.SetField(k, text);
    // Every field is written, leading empty ones included (unlike Join).
    QByteArrayList all;
    for (int i = 1; i <= fields.Count(); ++i) all.append(fields.Field(i));
    itemTable_[n - 1] = all.join('|');
}

bool PackageStore::MarkItem(int n, const QByteArray& text) {
    if (!items_) return false;
    // An item number outside the table changes no line, yet the table is still written and the
    // result is true.
    if (n >= 1 && n <= itemTable_.size()) {
        FixedDelimiterFields fields = Fields(Line(n));
        fields.SetField(6, text);
        itemTable_[n - 1] = fields.Join();
    }
    WriteList(kItemTable, itemTable_);
    return true;
}

bool PackageStore::HasItemDocument(int n) const {
    return items_ && n >= 1 && n <= itemTable_.size() && items_->FileExists(ItemName(n));
}

bool PackageStore::ReadItem(int n, MemoryStream& stream) const {
    if (!items_ || n < 1 || n > itemTable_.size()) return false;
    try {
        const QByteArray name = ItemName(n);
        if (!items_->FileExists(name)) return false;
        stream.assign(items_->ReadFile(name));
        return stream.size() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool PackageStore::StoreItem(MemoryStream& stream, int n) {
    if (!items_) return false;
    const QByteArray name = ItemName(n);
    // A stream handed over past its start is a caller's slip, not the candidate's business:
    // store it from the start without telling the candidate.
    stream.rewind();
    // The document goes in before the lists, so if its write throws, the lists are not stored
    // either. An empty stream leaves the stored document alone and shows a message, and the lists
    // are still written.
    if (stream.size() > 0) {
        auto file = items_->OpenFile(name, 2);
        file->LoadFromStream(stream.bytes());
    } else {
        messages_(QStringLiteral("Reactivo ") + DecodeCp1252(name) + QStringLiteral("vacío, no se guardará"));
    }
    return StoreLists();
}

// The six writes run one after another without rollback: an exception at InfoMaquina.txt leaves
// the item table and InfoExamen.txt already updated in the container. The results file is not
// involved until BeginWriteResults.
bool PackageStore::StoreLists() {
    if (!items_) return false;
    WriteList(kItemTable, itemTable_);
    WriteList(kExamInfo, examInfo_);
    WriteList(kMachineInfo, machineInfo_);
    WriteText(kTimes, times_.Text());
    WriteText(kEventLog, eventLog_.Text());
    WriteText(kGrades, grades_.Text());
    return true;
}

void PackageStore::WriteList(const QByteArray& fileName, const QByteArrayList& lines) {
    WriteText(fileName, TextFromLines(lines));
}

void PackageStore::WriteText(const QByteArray& fileName, const QByteArray& text, bool create) {
    if (create) {
        items_->WriteFile(fileName, text);
        return;
    }
    auto file = items_->OpenFile(fileName, 2);
    file->LoadFromStream(text);
}

QByteArray PackageStore::Now() const { return clock_().toString(QStringLiteral("HH:mm:ss")).toLatin1(); }

// nextSequence_ stays on the number returned. The caller's first WriteString makes that section
// exist, so the next call moves on; two calls without a write between them return the same name.
QByteArray PackageStore::NextSequenceSection(const IniText& log) {
    while (log.SectionExists("SECUENCIA_" + QByteArray::number(nextSequence_))) ++nextSequence_;
    return "SECUENCIA_" + QByteArray::number(nextSequence_);
}

void PackageStore::LogTime(int n, const QByteArray& itemName, qint64 seconds) {
    IniText& ini = times_.Edit();
    const QByteArray section = "REACTIVO_" + QByteArray::number(n);
    ini.WriteString(section, "TIEMPO", QByteArray::number(seconds));
    ini.WriteString(section, "NOMREACTIVO", itemName);
}

void PackageStore::LogEvent(const QByteArray& event) {
    IniText& ini = eventLog_.Edit();
    const QByteArray section = NextSequenceSection(ini);
    ini.WriteString(section, "EVENTO", event);
    ini.WriteString(section, "HORA", Now());
}

// The parameters come in another order than the keys, and six of them share one type, so swapped
// arguments still compile. CountVisits in the report matches key names exactly and takes a
// non-empty log as use, so renaming a key here changes its figures.
void PackageStore::LogVisit(int n, const QByteArray& itemName, const QByteArray& guideLog,
                          const QByteArray& formularyLog, const QByteArray& calculatorLog,
                          const QByteArray& calculatorUse, const QByteArray& helpLog, qint64 seconds) {
    IniText& ini = eventLog_.Edit();
    const QByteArray section = NextSequenceSection(ini);
    ini.WriteString(section, "NUMREACTIVO", QByteArray::number(n));
    ini.WriteString(section, "NOMREACTIVO", itemName);
    ini.WriteString(section, "TIEMPO", QByteArray::number(seconds));
    ini.WriteString(section, "COMO_RESPONDER", helpLog);
    ini.WriteString(section, "USA_CALCULADORA", calculatorUse);
    ini.WriteString(section, "CALCULADORA", calculatorLog);
    ini.WriteString(section, "FORMULARIO", formularyLog);
    ini.WriteString(section, "GUIA", guideLog);
    ini.WriteString(section, "HORA", Now());
}

void PackageStore::LogGrade(int n, const QByteArray& itemName, double score) {
    IniText& ini = grades_.Edit();
    const QByteArray section = "REACTIVO_" + QByteArray::number(n);
    ini.WriteString(section, "NOMREACTIVO", itemName);
    ini.WriteString(section, "CALIFICACION", FormatGeneral(score));
}

void PackageStore::SetExamInfo(int k, const QByteArray& text) {
    if (k < 1) return;
    while (examInfo_.size() < k) examInfo_.append(QByteArray());
    examInfo_[k - 1] = text;
}

void PackageStore::WriteResults(const QString& path) {
    BeginWriteResults(path);
    FinishWriteResults();
}

void PackageStore::PrepareWriteResults() { resultsWriter_.Prepare(); }

bool PackageStore::WaitForResultsWrite(std::chrono::milliseconds timeout) { return resultsWriter_.WaitFor(timeout); }

void PackageStore::FinishWriteResults() { resultsWriter_.Finish(); }

void PackageStore::BeginWriteResults(const QString& path) {
    if (!items_) throw Error("no package is open");
    QByteArray bytes;
    // Serialising takes the container as last stored, not the lists. It comes before the writer is
    // involved, so an error here starts no disk write; it is shown and then passed on.
    try {
        bytes = items_->SaveToBytes();
    } catch (const std::exception& e) {
        messages_(QStringLiteral("Error al generar permuta ") + QString::fromUtf8(e.what()));
        throw;
    }
    resultsWriter_.Begin(path, SparePath(path), bytes);
}

QString PackageStore::SparePath(const QString& resultsPath) { return resultsPath + QStringLiteral(".anterior"); }

}  // namespace veldan
