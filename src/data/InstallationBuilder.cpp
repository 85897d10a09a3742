#include "data/InstallationBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "data/MediaCipher.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "data/PackageStore.h"
#include "data/TextScrambler.h"
#include "base/FixedDelimiterFields.h"
#include "base/TextLines.h"
#include "base/TextUtils.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

QString BuildProblem::ToString() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(file, message);
}

namespace {

QString JoinProblems(const std::vector<BuildProblem>& problems) {
    QStringList lines;
    for (const BuildProblem& p : problems) lines.append(p.ToString());
    return lines.join('\n');
}

constexpr int kPageSize = 4096;

// An authoring text file read as UTF-8 lines and turned into the installation's Windows-1252.
struct TextFile {
    bool exists = false;
    QByteArrayList lines;  // Windows-1252
};

class Checker {
public:
    explicit Checker(const QString& root) : root_(root) {}

    void Problem(const QString& file, int line, const QString& message) { problems_.push_back({file, line, message}); }
    std::vector<BuildProblem> Take() { return std::move(problems_); }
    QString Path(const QString& relative) const { return QDir(root_).filePath(relative); }

    TextFile ReadText(const QString& relative, bool required) {
        TextFile text;
        const QString path = Path(relative);
        if (!QFileInfo(path).isFile()) {
            if (required) Problem(relative, 0, QStringLiteral("missing"));
            return text;
        }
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
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(raw);
            if (utf8.hasError()) Problem(relative, number, QStringLiteral("not UTF-8 text"));
            const QByteArray encoded = EncodeCp1252(decoded);
            if (DecodeCp1252(encoded) != decoded)
                Problem(relative, number, QStringLiteral("has characters that Windows-1252 cannot hold"));
            text.lines.append(encoded);
        }
        return text;
    }

private:
    QString root_;
    std::vector<BuildProblem> problems_;
};

struct Programme {
    QByteArray code;
    int number = 0;
};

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
        const qsizetype eq = line.indexOf('=');
        out.append(eq < 0 ? t : line.left(eq).trimmed().toUpper() + '=' + line.mid(eq + 1).trimmed());
    }
    return out;
}

QByteArray ConfigValue(const QByteArrayList& config, const QByteArray& section, const QByteArray& key) {
    bool inSection = false;
    for (const QByteArray& line : config) {
        if (line.startsWith('[')) {
            inSection = line == '[' + section + ']';
        } else if (inSection && line.startsWith(key + '=')) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

std::vector<Programme> CheckProgrammes(Checker& c, const TextFile& file) {
    std::vector<Programme> programmes;
    QSet<QByteArray> codes;
    QSet<int> numbers;
    int lineNo = 0;
    for (const QByteArray& line : file.lines) {
        ++lineNo;
        if (line.trimmed().isEmpty()) {
            c.Problem("programmes.txt", lineNo, QStringLiteral("empty line"));
            continue;
        }
        const QByteArrayList f = line.split(',');
        const auto number = f.size() >= 3 ? ParseInt(f[2]) : std::nullopt;
        if (f.size() < 3 || f[0].isEmpty() || !number || *number < 1) {
            c.Problem("programmes.txt", lineNo, QStringLiteral("expected code,name,number with a number from 1"));
            continue;
        }
        if (codes.contains(f[0])) c.Problem("programmes.txt", lineNo, QStringLiteral("programme code given twice"));
        if (numbers.contains(*number)) c.Problem("programmes.txt", lineNo, QStringLiteral("programme number given twice"));
        codes.insert(f[0]);
        numbers.insert(*number);
        programmes.push_back({f[0], *number});
    }
    if (file.exists && programmes.empty()) c.Problem("programmes.txt", 0, QStringLiteral("no programme"));
    return programmes;
}

void CheckTickets(Checker& c, const TextFile& file, const std::vector<Programme>& programmes) {
    int lineNo = 0;
    for (const QByteArray& line : file.lines) {
        ++lineNo;
        const QByteArrayList f = line.split(',');
        if (f.size() < 4 || f[0].isEmpty()) {
            c.Problem("tickets.txt", lineNo, QStringLiteral("expected ticket,name,programme code,programme number,date,0"));
            continue;
        }
        const bool known = std::any_of(programmes.begin(), programmes.end(), [&](const Programme& p) {
            return p.code == f[2] && QByteArray::number(p.number) == f[3];
        });
        if (!known) c.Problem("tickets.txt", lineNo, QStringLiteral("programme %1,%2 is not in programmes.txt")
                                                         .arg(QString::fromLatin1(f[2]), QString::fromLatin1(f[3])));
    }
}

bool IsWellFormedXml(const QByteArray& bytes, QString& error) {
    QXmlStreamReader reader(DecodeCp1252(bytes));
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return true;
    error = QStringLiteral("not well-formed XML (line %1): %2").arg(reader.lineNumber()).arg(reader.errorString());
    return false;
}

void CheckPackage(Checker& c, int number) {
    const QString folder = QStringLiteral("packages/%1").arg(number);
    const QString table = folder + "/Reactivos.cfg";
    const TextFile items = c.ReadText(table, true);
    if (items.exists && items.lines.isEmpty()) c.Problem(table, 0, QStringLiteral("no item"));
    int lineNo = 0;
    for (const QByteArray& line : items.lines) {
        ++lineNo;
        FixedDelimiterFields f;
        f.delimiter = "|";
        f.Parse(line);
        const QByteArray name = f.Field(1);
        if (!IsSafeFileName(name)) {
            c.Problem(table, lineNo, QStringLiteral("item name \"%1\" is not a safe file name").arg(DecodeCp1252(name)));
        } else {
            const QString docPath = folder + '/' + DecodeCp1252(name);
            if (!QFileInfo(c.Path(docPath)).isFile()) {
                c.Problem(table, lineNo, QStringLiteral("item document %1 is missing").arg(docPath));
            } else {
                QString error;
                const QByteArray doc = ReadWholeFile(c.Path(docPath));
                if (!IsWellFormedXml(doc, error)) c.Problem(docPath, 0, error);
            }
        }
        if (!ParseInt(f.Field(2))) c.Problem(table, lineNo, QStringLiteral("field 2 (type) is not an integer"));
        if (!ParseInt(f.Field(5))) c.Problem(table, lineNo, QStringLiteral("field 5 (instruction) is not an integer"));
    }
}

void CheckMedia(Checker& c) {
    const QDir media(c.Path("media"));
    if (!media.exists()) return;
    for (const QFileInfo& info : media.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString relative = "media/" + info.fileName();
        if (info.isDir()) c.Problem(relative, 0, QStringLiteral("media must be files directly in media/"));
        else if (!IsSafeFileName(EncodeCp1252(info.fileName())) || DecodeCp1252(EncodeCp1252(info.fileName())) != info.fileName())
            c.Problem(relative, 0, QStringLiteral("not a safe Windows-1252 file name"));
    }
}

void WriteContainer(const QString& path, const QByteArray& password,
                    const std::vector<std::pair<QByteArray, QByteArray>>& files) {
    SingleFileSystem container(password, kPageSize);
    for (const auto& [name, content] : files) container.WriteFile(name, content);
    WriteFileAtomically(path, container.SaveToBytes());
}

void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).absolutePath());
        WriteFileAtomically(target, ReadWholeFile(source));
    }
}

}  // namespace

BuildError::BuildError(std::vector<BuildProblem> problems)
    : Error(JoinProblems(problems).toStdString()), problems_(std::move(problems)) {}

const QStringList& InstallationBuilder::RequiredSkinFiles() {
    static const QStringList files = {
        "skin_num_reac.ini",     "skin_menu_horizontal.ini", "skin_ayuda_forma_responder.ini",
        "skin_ayuda.ini",        "skin_finalizar_ventana.ini", "skin_info_personal.ini",
        "skin_formulario.ini",   "skin_formulario_nivel1.ini", "skin_calculadora.ini",
        "skin_reloj.ini"};
    return files;
}

std::vector<BuildProblem> InstallationBuilder::Validate(const QString& sourceDir) const {
    Checker c(sourceDir);
    if (!QFileInfo(sourceDir).isDir()) {
        c.Problem(sourceDir, 0, QStringLiteral("not a folder"));
        return c.Take();
    }
    const TextFile config = c.ReadText("config.ini", true);
    if (config.exists) {
        const QByteArray institution = ConfigValue(NormalisedConfig(config.lines), "CONFIGURACION", "INSTITUCION");
        if (institution.isEmpty())
            c.Problem("config.ini", 0, QStringLiteral("[CONFIGURACION] INSTITUCION is missing"));
        else if (!IsSafeFileName(institution))
            c.Problem("config.ini", 0, QStringLiteral("INSTITUCION names the work folder and must be a safe file name"));
    }
    const std::vector<Programme> programmes = CheckProgrammes(c, c.ReadText("programmes.txt", true));
    CheckTickets(c, c.ReadText("tickets.txt", false), programmes);
    for (const Programme& p : programmes) CheckPackage(c, p.number);
    CheckMedia(c);
    for (const QString& skin : RequiredSkinFiles())
        if (!QFileInfo(c.Path("SKINS/" + skin)).isFile()) c.Problem("SKINS/" + skin, 0, QStringLiteral("missing skin file"));
    return c.Take();
}

void InstallationBuilder::Build(const QString& sourceDir, const QString& outDir) const {
    std::vector<BuildProblem> problems = Validate(sourceDir);
    if (!problems.empty()) throw BuildError(std::move(problems));

    Checker c(sourceDir);
    const QDir out(outDir);
    if (!QDir().mkpath(outDir)) throw FileError(QStringLiteral("cannot create %1").arg(outDir).toStdString());

    QByteArrayList config = NormalisedConfig(c.ReadText("config.ini", true).lines);
    config.append('[' + keys_.sealSection.toUpper() + ']');
    config.append("SELLO=" + keys_.sealValue);
    WriteFileAtomically(out.filePath("Veldan0.dat"), ScrambleLines(config, keys_.configKey, keys_.fileScrambler));

    const QByteArrayList tickets = c.ReadText("tickets.txt", false).lines;
    WriteFileAtomically(out.filePath("Veldan1.dat"), ScrambleLines(tickets, keys_.ticketFileKey, keys_.fileScrambler));
    const QByteArrayList programmeLines = c.ReadText("programmes.txt", true).lines;
    WriteFileAtomically(out.filePath("Veldan2.dat"),
                        ScrambleLines(programmeLines, keys_.ticketFileKey, keys_.fileScrambler));

    std::vector<std::pair<QByteArray, QByteArray>> media;
    const QDir mediaDir(c.Path("media"));
    for (const QFileInfo& info : mediaDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        media.emplace_back(EncodeCp1252(info.fileName()),
                           EncipherMedia(ReadWholeFile(info.absoluteFilePath()), keys_.mediaKey));
    WriteContainer(out.filePath("Veldan3.dat"), keys_.containerPassword, media);

    for (const Programme& p : CheckProgrammes(c, c.ReadText("programmes.txt", true))) {
        const QString folder = QStringLiteral("packages/%1").arg(p.number);
        const QByteArrayList table = c.ReadText(folder + "/Reactivos.cfg", true).lines;
        std::vector<std::pair<QByteArray, QByteArray>> files;
        files.emplace_back(PackageStore::kItemTable, TextFromLines(table));
        for (const QByteArray& line : table) {
            FixedDelimiterFields f;
            f.delimiter = "|";
            f.Parse(line);
            files.emplace_back(f.Field(1), ReadWholeFile(c.Path(folder + '/' + DecodeCp1252(f.Field(1)))));
        }
        for (const QByteArray& side : {PackageStore::kExamInfo, PackageStore::kMachineInfo, PackageStore::kTimes,
                                       PackageStore::kEventLog, PackageStore::kGrades}) {
            const QString path = c.Path(folder + '/' + QString::fromLatin1(side));
            files.emplace_back(side, QFileInfo(path).isFile() ? ReadWholeFile(path) : QByteArray());
        }
        WriteContainer(out.filePath(QStringLiteral("Veldan%1.dat").arg(p.number + 3)), keys_.containerPassword, files);
    }
    CopyTree(c.Path("SKINS"), out.filePath("SKINS"));
}

}  // namespace veldan
