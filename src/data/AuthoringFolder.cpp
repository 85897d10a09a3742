/*
 * Reads an authoring folder from disk, turning its UTF-8 text files into Windows-1252 lines and
 * gathering what an installation is built from; faults become BuildProblem entries and reading
 * goes on where it can. ReadAuthoringFolder makes one Reader, whose Read runs the steps in a fixed
 * order over a shared result, f_. Programmes are read before tickets and packages, which are
 * matched against them, and media names before the item documents that refer to them. The helpers
 * above Reader need no folder: they normalise the configuration, read minutes and scan an item
 * document.
 */
#include "data/AuthoringFolder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "base/SafeFileName.h"
#include "base/TextLines.h"
#include "base/TextUtils.h"
#include "data/PackageStore.h"
#include "data/ScrambledFileChecks.h"
#include "data/container/SfsNames.h"

namespace veldan {

QString BuildProblem::ToString() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(file, message);
}

const QStringList& RequiredSkinFiles() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList files = {
        "skin_num_reac.ini",     "skin_menu_horizontal.ini", "skin_ayuda_forma_responder.ini",
        "skin_ayuda.ini",        "skin_finalizar_ventana.ini", "skin_info_personal.ini",
        "skin_formulario.ini",   "skin_formulario_nivel1.ini", "skin_calculadora.ini",
        "skin_reloj.ini"};
    return files;
}

namespace {

// ReadPackage puts an empty file into the package where the authoring folder has none of that
// name. CheckItemName lists these entries by index to keep item names off them, so an entry added
// here has to be added there too.
const QByteArray kSideFiles[] = {PackageStore::kExamInfo, PackageStore::kMachineInfo, PackageStore::kTimes,
                                 PackageStore::kEventLog, PackageStore::kGrades};

// Elements whose text names a media file, whatever its ending; other leaf texts are taken for
// media names when they end like one.
const QSet<QString> kMediaElements = {"arch_imagen", "arch_texto", "imagen", "imagen1", "imagen2",
                                      "figura1_imagen", "figura2_imagen"};
// Compared without regard to case, so "Foto.PNG" counts. A text with a space in it is not judged
// by its ending, which keeps a sentence that closes with a file name from being taken for one.
const QStringList kMediaEndings = {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".htm", ".html", ".txt", ".rtf"};

// The flag tells a missing file from an empty one. It is also true for a file that is there but
// could not be read, which then has no lines.
struct TextFile {
    bool exists = false;
    QByteArrayList lines;  // Windows-1252
};

// One accepted line of programmes.txt. ReadTickets compares code and number with the fields of a
// ticket, ReadPackage finds the package folder by number, and AddTimeSections writes out the
// limit.
struct Programme {
    QByteArray code;
    int number = 0;
    int limitMinutes = 0;  // 0: no time limit
};

// Time limits and extra time go into these sections of the configuration.
const QByteArray kLimitSection = "TIEMPO_LIMITE";
const QByteArray kExtraSection = "TIEMPO_EXTRA";

// A whole number of minutes from 1 to kMaxExamMinutes; nothing otherwise.
std::optional<int> Minutes(const QByteArray& text) {
    // "90 " gives 90 and 1440 is still accepted, while 0 and 1441 give nothing. Reporting is left
    // to the caller, which knows the file and line.
    const auto minutes = ParseInt(text.trimmed());
    if (!minutes || *minutes < 1 || *minutes > kMaxExamMinutes) return std::nullopt;
    return minutes;
}

// Config lines with section and key names in upper case, as the client reads them.
QByteArrayList NormalisedConfig(const QByteArrayList& lines) {
    QByteArrayList out;
    for (const QByteArray& line : lines) {
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('#')) continue;
        if (t.startsWith('[')) {
            out.append(t.toUpper());
            continue;
        }
        // Only the first = divides a line: " Clave = a=B " becomes "CLAVE=a=B", the value keeping
        // its case and its own =. A line without = is kept, trimmed only.
        const qsizetype eq = line.indexOf('=');
        out.append(eq < 0 ? t : line.left(eq).trimmed().toUpper() + '=' + line.mid(eq + 1).trimmed());
    }
    return out;
}

// Expects lines from NormalisedConfig and an upper-case section and key, since both are compared
// exactly. The first matching key wins. An absent key and an empty value give the same empty
// result, which ReadConfig reports as missing.
QByteArray ConfigValue(const QByteArrayList& config, const QByteArray& section, const QByteArray& key) {
    bool inSection = false;
    for (const QByteArray& line : config) {
        if (line.startsWith('[')) {
            // Set anew at each header, so a section that appears twice is searched in both places.
            inSection = line == '[' + section + ']';
        } else if (inSection && line.startsWith(key + '=')) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

// What one pass over an item document finds.
struct DocumentScan {
    QString error;                               // not well-formed XML
    QString declaredType;                        // identificacion/tipo_reactivo
    std::vector<std::pair<QString, QString>> media;  // element, name
};

// Walks the document once, with the open elements in path and the characters of the current one in
// text. A value is judged at its end tag, because the reader may deliver one text in several
// pieces. On malformed XML the error is set and the other fields hold only what came before the
// fault.
DocumentScan ScanDocument(const QByteArray& bytes) {
    DocumentScan scan;
    QXmlStreamReader reader(DecodeCp1252(bytes));
    QStringList path;
    QString text;
    bool leaf = true;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                path.append(reader.name().toString());
                text.clear();
                leaf = true;
                break;
            case QXmlStreamReader::Characters:
                text += reader.text();
                break;
            case QXmlStreamReader::EndElement: {
                const QString name = path.takeLast();
                const QString value = text.trimmed();
                if (leaf && !value.isEmpty()) {
                    // The element itself has just been taken off path, so a size of 2 means the
                    // root and identificacion. The root may have any name, but a tipo_reactivo at
                    // another depth is ignored.
                    if (name == QLatin1String("tipo_reactivo") && path.size() == 2 &&
                        path.last() == QLatin1String("identificacion"))
                        scan.declaredType = value;
                    const bool endsLikeMedia = !value.contains(QLatin1Char(' ')) &&
                        std::any_of(kMediaEndings.begin(), kMediaEndings.end(),
                                    [&](const QString& e) { return value.endsWith(e, Qt::CaseInsensitive); });
                    if (kMediaElements.contains(name) || endsLikeMedia) scan.media.emplace_back(name, value);
                }
                text.clear();
                // If the parent ends next, it has had a child and is no leaf, so its text is not
                // judged. A sibling that starts first sets the flag back to true.
                leaf = false;
                break;
            }
            default:
                break;
        }
    }
    if (reader.hasError())
        scan.error = QStringLiteral("not well-formed XML (line %1): %2").arg(reader.lineNumber()).arg(reader.errorString());
    return scan;
}

// Holds the state of one reading: the result, to which the steps add, and the media names found.
// The checks are kept by reference, so the AuthoringChecks passed in must outlive the Reader.
class Reader {
public:
    Reader(const QString& root, const AuthoringChecks& checks) : checks_(checks) { f_.root = root; }

    // Meant to be called once, as the result is moved out of f_. ReadConfig has to run before
    // AddTimeSections, because it replaces f_.config and reports the two time sections when it
    // finds them there. ReadMedia has to run before ReadPackage, or the media names in item
    // documents would be reported as not in media/.
    AuthoringFolder Read() {
        // Ends with a single problem; going on would add further ones for config.ini,
        // programmes.txt, media and SKINS.
        if (!QFileInfo(f_.root).isDir()) {
            Problem(f_.root, 0, QStringLiteral("not a folder"));
            return std::move(f_);
        }
        ReadConfig();
        const std::vector<Programme> programmes = ReadProgrammes();
        ReadTickets(programmes);
        AddTimeSections(programmes, ReadExtraMinutes());
        ReadMedia();
        for (const Programme& p : programmes) ReadPackage(p.number);
        CheckSkins();
        return std::move(f_);
    }

private:
    // Only records the fault. The caller decides whether to skip the line, give up the file or
    // carry on.
    void Problem(const QString& file, int line, const QString& message) { f_.problems.push_back({file, line, message}); }
    QString Path(const QString& relative) const { return QDir(f_.root).filePath(relative); }

    // An authoring text file read as UTF-8 lines and turned into the installation's Windows-1252.
    TextFile ReadText(const QString& relative, bool required) {
        TextFile text;
        const QString path = Path(relative);
        if (!QFileInfo(path).isFile()) {
            if (required) Problem(relative, 0, QStringLiteral("missing"));
            return text;
        }
        // Set before the read, so a file that fails to read is reported and then treated as one
        // without lines; for programmes.txt that adds "no programme" as a second problem.
        text.exists = true;
        QByteArray bytes;
        try {
            bytes = ReadWholeFile(path);
        } catch (const FileError& e) {
            Problem(relative, 0, QString::fromUtf8(e.what()));
            return text;
        }
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        int number = 0;
        for (const QByteArray& raw : LinesFromText(bytes)) {
            ++number;
            // A new decoder for each line keeps hasError about that line alone. It is asked after
            // the result is stored in a QString, since that conversion is what runs the decoding.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(raw);
            if (utf8.hasError()) Problem(relative, number, QStringLiteral("not UTF-8 text"));
            const QByteArray encoded = EncodeCp1252(decoded);
            // EncodeCp1252 writes "?" for a character outside the code page, so decoding the bytes
            // again shows the loss: an arrow comes back as "?" and differs. The line is kept even
            // so, which holds the later line numbers in step with the file.
            if (DecodeCp1252(encoded) != decoded)
                Problem(relative, number, QStringLiteral("has characters that Windows-1252 cannot hold"));
            text.lines.append(encoded);
        }
        return text;
    }

    // Bytes of a file of the folder, or a problem saying why they cannot be read.
    std::optional<QByteArray> ReadBytes(const QString& relative) {
        // An empty file gives an empty array and an unreadable one gives nothing, so callers test
        // the optional and not the length.
        try {
            return ReadWholeFile(Path(relative));
        } catch (const FileError& e) {
            Problem(relative, 0, QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    }

    void ReadConfig() {
        const TextFile config = ReadText("config.ini", true);
        if (!config.exists) return;
        f_.config = NormalisedConfig(config.lines);
        // Looked up after normalising, so config.ini may write the section and key in any letter
        // case.
        const QByteArray institution = ConfigValue(f_.config, "CONFIGURACION", "INSTITUCION");
        if (institution.isEmpty())
            Problem("config.ini", 0, QStringLiteral("[CONFIGURACION] INSTITUCION is missing"));
        else if (!IsSafeFileName(institution))
            Problem("config.ini", 0, QStringLiteral("INSTITUCION names the work folder and must be a safe file name"));
        // AddTimeSections appends these sections at the end. One written by hand would stand
        // before it, and ConfigurationFile::ReadString searches only the first section of a name,
        // so the built entries would not be found.
        for (const QByteArray& line : f_.config)
            if (line == '[' + kLimitSection + ']' || line == '[' + kExtraSection + ']')
                Problem("config.ini", 0, QStringLiteral("%1 is built from programmes.txt and extra_minutes.txt")
                                             .arg(QString::fromLatin1(line)));
    }

    // extra_minutes.txt: ticket,minutes a line, each ticket once; "TICKET=minutes" entries. The
    // tickets may be registered at the exam, so they need not be in tickets.txt.
    QByteArrayList ReadExtraMinutes() {
        QByteArrayList entries;
        QSet<QByteArray> tickets;
        int lineNo = 0;
        const TextFile file = ReadText("extra_minutes.txt", false);
        for (const QByteArray& line : file.lines) {
            // Counted before blank lines are skipped, so the number agrees with the line in the
            // file.
            ++lineNo;
            if (line.trimmed().isEmpty()) continue;
            const QByteArrayList f = line.split(',');
            const QByteArray ticket = f.value(0).trimmed().toUpper();
            // The size is tested first, which keeps f[1] in range. A line " ab12 , 30" ends up as
            // the entry "AB12=30".
            const auto minutes = f.size() == 2 ? Minutes(f[1]) : std::nullopt;
            if (ticket.isEmpty() || !minutes) {
                Problem("extra_minutes.txt", lineNo,
                        QStringLiteral("expected ticket,minutes with minutes from 1 to %1").arg(kMaxExamMinutes));
                continue;
            }
            // The ticket becomes a key of the configuration and names the results file.
            if (ticket.contains('=') || ticket.contains('[') || !IsSafeFileName("F" + ticket + ".dat")) {
                // With = allowed, ticket A=B and 30 minutes would give "A=B=30", which reads back
                // as key A with the value "B=30".
                Problem("extra_minutes.txt", lineNo, QStringLiteral("\"%1\" cannot be a ticket").arg(DecodeCp1252(ticket)));
                continue;
            }
            // Compared in upper case, so ab12 and AB12 are one ticket. The repeated entry is
            // reported but still added to the result.
            if (tickets.contains(ticket)) Problem("extra_minutes.txt", lineNo, QStringLiteral("ticket given twice"));
            tickets.insert(ticket);
            entries.append(ticket + '=' + QByteArray::number(*minutes));
        }
        return entries;
    }

    // Programme 12 with 90 minutes adds "[TIEMPO_LIMITE]" and "12=90". Programmes without a limit
    // give no entry, and a section without entries is left out. An empty configuration stays
    // empty; ReadConfig has reported it by then.
    void AddTimeSections(const std::vector<Programme>& programmes, const QByteArrayList& extra) {
        QByteArrayList limits;
        for (const Programme& p : programmes)
            if (p.limitMinutes > 0) limits.append(QByteArray::number(p.number) + '=' + QByteArray::number(p.limitMinutes));
        for (const auto& [section, entries] : {std::pair{kLimitSection, limits}, std::pair{kExtraSection, extra}}) {
            if (entries.isEmpty() || f_.config.isEmpty()) continue;
            f_.config.append('[' + section + ']');
            f_.config.append(entries);
        }
    }

    std::vector<Programme> ReadProgrammes() {
        const TextFile file = ReadText("programmes.txt", true);
        // The programme list keeps code, name and number: a time limit goes into the configuration.
        for (const QByteArray& line : file.lines) {
            // "AB,Name,12,90" is kept as "AB,Name,12", and a line with fewer than four fields goes
            // in unchanged. Lines refused further down are included, so f_.programmes follows the
            // file line by line while the returned list has only the accepted ones.
            const QByteArrayList f = line.split(',');
            f_.programmes.append(f.size() >= 4 ? f.mid(0, 3).join(',') : line);
        }
        std::vector<Programme> programmes;
        QHash<QByteArray, int> codes, numbers;  // -> line
        int lineNo = 0;
        for (const QByteArray& line : file.lines) {
            ++lineNo;
            // The client's own rule for the lines of the programme list.
            if (const auto problem = ProgrammeLineProblem(line)) {
                Problem("programmes.txt", lineNo, *problem);
                continue;
            }
            const QByteArrayList f = line.split(',');
            // Dereferenced without a test, which counts on ProgrammeLineProblem having refused a
            // line whose third field is no integer.
            const int number = *ParseInt(f[2]);
            if (codes.contains(f[0]))
                Problem("programmes.txt", lineNo, QStringLiteral("programme code %1 is given twice (also line %2)")
                                                      .arg(DecodeCp1252(f[0]))
                                                      .arg(codes.value(f[0])));
            if (numbers.contains(QByteArray::number(number)))
                Problem("programmes.txt", lineNo, QStringLiteral("programme number %1 is given twice (also line %2)")
                                                      .arg(number)
                                                      .arg(numbers.value(QByteArray::number(number))));
            int limit = 0;
            if (f.size() >= 4 && !f[3].trimmed().isEmpty()) {
                const auto minutes = Minutes(f[3]);
                if (!minutes)
                    Problem("programmes.txt", lineNo, QStringLiteral("the fourth field (time limit) must be minutes "
                                                                     "from 1 to %1").arg(kMaxExamMinutes));
                // A bad limit has been reported and goes on as 0, so the programme still takes
                // part in the ticket and package checks.
                limit = minutes.value_or(0);
            }
            // A repeated code or number replaces the line stored for it, so a third use names the
            // second as the other line. The programme is added to the list each time.
            codes.insert(f[0], lineNo);
            numbers.insert(QByteArray::number(number), lineNo);
            programmes.push_back({f[0], number, limit});
        }
        // A missing file has already been reported by ReadText, hence the test of exists.
        if (file.exists && programmes.empty()) Problem("programmes.txt", 0, QStringLiteral("no programme"));
        return programmes;
    }

    // The lines go into f_.tickets as read, refused ones included; the checks only add problems.
    // The file is optional, and without it the list stays empty.
    void ReadTickets(const std::vector<Programme>& programmes) {
        const TextFile file = ReadText("tickets.txt", false);
        f_.tickets = file.lines;
        QHash<QByteArray, int> seen;  // upper-case ticket -> line
        int lineNo = 0;
        for (const QByteArray& line : file.lines) {
            ++lineNo;
            // The client's own rule for registry records: what it would refuse is refused here.
            if (const auto problem = RegistryRecordProblem(line)) {
                // More than six fields suggest that a comma inside a name has split it, so the
                // message gets that hint.
                const bool split = SplitFields(line, ",").size() > 6;
                Problem("tickets.txt", lineNo, *problem + (split ? QStringLiteral("; a name cannot hold a comma") : QString()));
                continue;
            }
            // From here the fields are indexed without a size test, which counts on
            // RegistryRecordProblem passing only records with at least five.
            const QByteArrayList f = SplitFields(line, ",");
            // The client takes the date as text; a pre-registered ticket still gets a real one.
            if (!QDate::fromString(QString::fromLatin1(f[4]), QStringLiteral("dd/MM/yyyy")).isValid())
                Problem("tickets.txt", lineNo, QStringLiteral("the registration date \"%1\" is not a date dd/mm/yyyy")
                                                   .arg(DecodeCp1252(f[4])));
            const QByteArray ticket = f[0].toUpper();
            if (seen.contains(ticket))
                Problem("tickets.txt", lineNo,
                        QStringLiteral("ticket %1 is given twice (also line %2)").arg(DecodeCp1252(f[0])).arg(seen.value(ticket)));
            seen.insert(ticket, lineNo);
            // Code and number must belong to the same programme, and both are compared as text:
            // programme 7 is written "7", so "07" in a ticket does not match it.
            const bool known = std::any_of(programmes.begin(), programmes.end(), [&](const Programme& p) {
                return p.code == f[2] && QByteArray::number(p.number) == f[3];
            });
            if (!known)
                Problem("tickets.txt", lineNo, QStringLiteral("programme code %1 with number %2 is not in programmes.txt")
                                                   .arg(DecodeCp1252(f[2]), DecodeCp1252(f[3])));
        }
    }

    void ReadMedia() {
        const QDir media(Path("media"));
        if (!media.exists()) {
            Problem("media", 0, QStringLiteral("missing: the media container is made from this folder (leave it empty "
                                               "when no item names a file)"));
            return;
        }
        // Hidden entries are listed too and go through the same checks; sorting by name gives
        // mediaFiles its order.
        for (const QFileInfo& info : media.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
            const QString relative = "media/" + info.fileName();
            if (info.isDir()) {
                Problem(relative, 0, QStringLiteral("media must be files directly in media/"));
            } else if (!IsSafeFileName(EncodeCp1252(info.fileName())) ||
                       DecodeCp1252(EncodeCp1252(info.fileName())) != info.fileName()) {
                Problem(relative, 0, QStringLiteral("not a safe Windows-1252 file name"));
            } else {
                f_.mediaFiles.append(info.absoluteFilePath());
                // Stored with its letter case, so an item document that writes "foto.png" does not
                // match a file "Foto.png".
                mediaNames_.insert(info.fileName());
            }
        }
    }

    // Fills one package: the item table first, then the documents in table order, then the side
    // files. Without the folder or the table no package is stored. Otherwise it is stored even
    // when lines were faulty, with their documents possibly left out, so callers have to look at
    // the problems before using it.
    void ReadPackage(int number) {
        const QString folder = QStringLiteral("packages/%1").arg(number);
        if (!QFileInfo(Path(folder)).isDir()) {
            Problem(folder, 0, QStringLiteral("missing: programme %1 of programmes.txt has no package").arg(number));
            return;
        }
        const QString table = folder + "/Reactivos.cfg";
        const TextFile items = ReadText(table, true);
        if (!items.exists) return;
        if (items.lines.isEmpty()) Problem(table, 0, QStringLiteral("no item"));
        if (items.lines.size() > kMaxPackageItems)
            Problem(table, 0, QStringLiteral("%1 items; a package holds at most %2 (the grid has %2 buttons)")
                                  .arg(items.lines.size())
                                  .arg(kMaxPackageItems));
        AuthoringFolder::Package package;
        package.number = number;
        package.files.emplace_back(PackageStore::kItemTable, TextFromLines(items.lines));
        QHash<QByteArray, int> names;  // folded item name -> line
        int lineNo = 0;
        for (const QByteArray& line : items.lines) {
            ++lineNo;
            if (line.trimmed().isEmpty()) {
                Problem(table, lineNo, QStringLiteral("empty line"));
                continue;
            }
            const QByteArrayList f = SplitFields(line, "|");
            // value() gives an empty field where the line is too short, so a short line goes
            // through the same checks as one with empty fields instead of being indexed past its
            // end.
            const QByteArray name = f.value(0);
            const auto type = ParseInt(f.value(1));
            if (!type || *type < 0) Problem(table, lineNo, QStringLiteral("field 2 (type) is not an integer"));
            if (f.value(3) != "S" && f.value(3) != "N")
                Problem(table, lineNo, QStringLiteral("field 4 (calculator) is \"%1\"; it must be S or N")
                                           .arg(DecodeCp1252(f.value(3))));
            const auto instruction = ParseInt(f.value(4));
            if (!instruction || *instruction < 0)
                Problem(table, lineNo, QStringLiteral("field 5 (instruction) is not an integer"));
            if (!CheckItemName(table, lineNo, name, names)) continue;
            const QString docPath = folder + '/' + DecodeCp1252(name);
            if (!QFileInfo(Path(docPath)).isFile()) {
                Problem(table, lineNo, QStringLiteral("item document %1 is missing").arg(docPath));
                continue;
            }
            const auto document = ReadBytes(docPath);
            if (!document) continue;
            // -1 stands for a type that could not be read: CheckItemDocument then compares no
            // types and runs no model check, but still looks at the XML and the media names.
            CheckItemDocument(docPath, type && *type >= 0 ? *type : -1, *document);
            package.files.emplace_back(name, *document);
        }
        for (const QByteArray& side : kSideFiles) {
            const QString relative = folder + '/' + QString::fromLatin1(side);
            // An absent side file goes in empty and a readable one with its bytes; one that fails
            // to read is reported by ReadBytes and left out.
            std::optional<QByteArray> content = QByteArray();
            if (QFileInfo(Path(relative)).isFile()) content = ReadBytes(relative);
            if (content) package.files.emplace_back(side, *content);
        }
        f_.packages.push_back(std::move(package));
    }

    // An item name becomes a file of the package and a path in the authoring folder.
    bool CheckItemName(const QString& table, int lineNo, const QByteArray& name, QHash<QByteArray, int>& names) {
        if (!IsSafeFileName(name)) {
            Problem(table, lineNo, QStringLiteral("item name \"%1\" is not a safe file name").arg(DecodeCp1252(name)));
            return false;
        }
        const QByteArray folded = sfs::FoldedName(name);
        for (const QByteArray& reserved : {PackageStore::kItemTable, kSideFiles[0], kSideFiles[1], kSideFiles[2],
                                           kSideFiles[3], kSideFiles[4]}) {
            if (folded == sfs::FoldedName(reserved)) {
                Problem(table, lineNo, QStringLiteral("item name %1 is the name of a file of the package itself; the "
                                                      "candidate's answers would be overwritten by it")
                                           .arg(DecodeCp1252(name)));
                return false;
            }
        }
        // The package holds one file per name, letter case ignored.
        if (names.contains(folded)) {
            Problem(table, lineNo, QStringLiteral("item %1 is listed twice (also line %2)")
                                       .arg(DecodeCp1252(name))
                                       .arg(names.value(folded)));
            return false;
        }
        names.insert(folded, lineNo);
        return true;
    }

    // An XML error ends the checks, since the scan then covers only part of the document. A
    // document that declares no type is accepted; a declared one must agree with field 2 of the
    // table line when that could be read.
    void CheckItemDocument(const QString& docPath, int type, const QByteArray& document) {
        const DocumentScan scan = ScanDocument(document);
        if (!scan.error.isEmpty()) {
            Problem(docPath, 0, scan.error);
            return;
        }
        if (!scan.declaredType.isEmpty()) {
            const auto declared = ParseInt(scan.declaredType.toLatin1());
            if (!declared)
                Problem(docPath, 0, QStringLiteral("tipo_reactivo \"%1\" is not a number").arg(scan.declaredType));
            else if (type >= 0 && *declared != type)
                Problem(docPath, 0, QStringLiteral("tipo_reactivo is %1 but Reactivos.cfg gives the item type %2")
                                        .arg(*declared)
                                        .arg(type));
        }
        for (const auto& [element, name] : scan.media) {
            if (!mediaNames_.contains(name))
                Problem(docPath, 0, QStringLiteral("%1 names the media file %2, which is not in media/").arg(element, name));
        }
        // Type 0 items are skipped by the client: there is no model to load them with.
        if (type > 0 && checks_.itemDocument)
            for (const QString& problem : checks_.itemDocument(type, document, Path("media")))
                Problem(docPath, 0, problem);
    }

    // A missing SKINS folder gives one problem instead of one for each skin. Without a skinFile
    // function, only the presence of the files is checked.
    void CheckSkins() {
        const QString skins = Path("SKINS");
        if (!QFileInfo(skins).isDir()) {
            Problem("SKINS", 0, QStringLiteral("missing"));
            return;
        }
        for (const QString& skin : RequiredSkinFiles()) {
            const QString relative = "SKINS/" + skin;
            if (!QFileInfo(Path(relative)).isFile()) {
                Problem(relative, 0, QStringLiteral("missing skin file"));
            } else if (checks_.skinFile) {
                for (const QString& problem : checks_.skinFile(Path(relative), skins)) Problem(relative, 0, problem);
            }
        }
    }

    AuthoringFolder f_;
    const AuthoringChecks& checks_;
    QSet<QString> mediaNames_;
};

}  // namespace

AuthoringFolder ReadAuthoringFolder(const QString& root, const AuthoringChecks& checks) {
    // Made absolute before any path is built from it, so the paths in mediaFiles do not depend on
    // a later change of the current directory.
    return Reader(QDir(root).absolutePath(), checks).Read();
}

}  // namespace veldan
