/*
 * Turns the INI text of a skin into a SkinDefinition, and finds picture files whose names differ
 * in case from those on disk. ReadSkinFile loads the file and passes its folder to
 * ReadSkinDefinition, which reads the title, the picture names and then the hot areas in numbered
 * order. Damaged area entries raise FormatError before any definition is returned, so a caller
 * never receives half a skin. Whether the pictures exist is not checked while reading;
 * LocateSkinFile answers that for one path at a time.
 */
#include "skin/SkinFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/Errors.h"
#include "base/NumberText.h"
#include "skin/SkinIniFile.h"
#include "skin/SplitList.h"

namespace veldan {
namespace {

// A skin with more entries than this is damaged: no panel has that many buttons, and reading
// one would take minutes.
constexpr int kMaxHotAreas = 10000;

const QString kBitmapSection = QStringLiteral("BITMAPINFO");
const QString kTitleSection = QStringLiteral("TITLEINFO");
const QString kAreaSection = QStringLiteral("HOTAREAINFO");

QString WithForwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Builds the style bits from a list such as "B,I", which gives 1 + 2 = 3. Letters are matched in
// either case, repeats change nothing and unknown fields are skipped.
quint8 ReadStyle(const QString& list)
{
    quint8 style = 0;
    for (const QString& field : SplitList(list)) {
        const QString letter = field.trimmed().toUpper();
        if (letter == QLatin1String("B"))
            style |= kSkinBold;
        else if (letter == QLatin1String("I"))
            style |= kSkinItalic;
        else if (letter == QLatin1String("S"))
            style |= kSkinStrikeOut;
    }
    return style;
}

void ReadTitle(const SkinIniFile& ini, SkinTitle& title)
{
    title.moveWithRegion = ini.ReadBool(kTitleSection, QStringLiteral("MoveWithRegion"), true);
    // Without the section the defaults in SkinTitle stand: no text and no move region, so nothing
    // is drawn and no press falls inside the region.
    if (!ini.SectionExists(kTitleSection))
        return;
    const QString region = ini.ReadString(kTitleSection, QStringLiteral("MoveRegion"), QString());
    // Edges may be separated by commas, blanks or both, so "0,0,99,19" and "0 0 99 19" read the
    // same.
    const QStringList parts = region.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    QList<int> edges;
    for (const QString& part : parts) {
        if (const auto value = ParseInt(part.toLatin1()))
            edges << *value;
        else
            break;
    }
    // Both counts are needed. "0, 0, x, 19" has four parts but reading stops at the third with two
    // edges; five numbers give five parts. Either way there is no region.
    if (parts.size() == 4 && edges.size() == 4) {
        // Built from two corner points so that right and bottom stay as read. Passing the numbers
        // as width and height would shift both edges.
        title.moveRegion = QRect(QPoint(edges[0], edges[1]), QPoint(edges[2], edges[3]));
        title.hasMoveRegion = true;
    } else {
        // Without a usable region the title cannot be dragged, even if the file asks for it. The
        // other title fields are still read.
        title.moveWithRegion = false;
    }
    title.x = ini.ReadInteger(kTitleSection, QStringLiteral("X"), 0);
    title.y = ini.ReadInteger(kTitleSection, QStringLiteral("Y"), 0);
    title.font = ini.ReadString(kTitleSection, QStringLiteral("FONT"), QStringLiteral("ARIAL"));
    title.size = ini.ReadInteger(kTitleSection, QStringLiteral("SIZE"), 10);
    title.color = quint32(ini.ReadInteger(kTitleSection, QStringLiteral("COLOR"), 16777215));
    title.style = ReadStyle(ini.ReadString(kTitleSection, QStringLiteral("ESTILO"), QString()));
    title.text = ini.ReadString(kTitleSection, QStringLiteral("TITULO"), QString());
}

// Reads one number of an entry, allowing blanks around it. Unlike the optional title region, a bad
// value here stops the whole skin, and the message gives the file, the entry and the text found.
int EntryInteger(const QString& field, const QString& fileName, int entry)
{
    const auto value = ParseInt(field.trimmed().toLatin1());
    if (!value)
        throw FormatError(QStringLiteral("Skin file %1: hot area %2 has \"%3\" where an integer belongs")
                              .arg(fileName)
                              .arg(entry)
                              .arg(field)
                              .toStdString());
    return *value;
}

SkinHotArea ReadArea(const SkinIniFile& ini, int entry, const QString& fileName)
{
    // The default has exactly five fields, so a gap in the numbering passes the count test below.
    // It yields an area of no size, which no pointer position can hit.
    const QString text = ini.ReadString(kAreaSection, QString::number(entry), QStringLiteral("NOT_DEFINED, 0, 0, 0, 0"));
    const QStringList fields = SplitList(text);
    if (fields.size() < 5)
        throw FormatError(QStringLiteral("Skin file %1: hot area %2 has fewer than five fields")
                              .arg(fileName)
                              .arg(entry)
                              .toStdString());
    SkinHotArea area;
    area.id = fields[0];
    area.x = EntryInteger(fields[1], fileName, entry);
    area.y = EntryInteger(fields[2], fileName, entry);
    area.w = EntryInteger(fields[3], fileName, entry);
    area.h = EntryInteger(fields[4], fileName, entry);
    // Six, seven or more than eight fields leave the area a plain button, and the extra fields are
    // ignored.
    if (fields.size() == 8) {
        area.toggle = true;
        area.kind = fields[5].compare(QLatin1String("RADIO"), Qt::CaseInsensitive) == 0 ? HotAreaKind::Radio
                                                                                          : HotAreaKind::Check;
        area.group = EntryInteger(fields[6], fileName, entry);
        area.on = fields[7].compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
    }
    // The area's ID doubles as the name of the section holding its texts and colours. Entries with
    // the same ID therefore share them.
    const QString& section = area.id;
    area.text = ini.ReadString(section, QStringLiteral("TEXTO"), QString());
    area.text2 = ini.ReadString(section, QStringLiteral("TEXTO2"), QString());
    area.maxWidth = ini.ReadInteger(section, QStringLiteral("ANCHO_MAX"), 0);
    area.font = ini.ReadString(section, QStringLiteral("FONT"), QStringLiteral("ARIAL"));
    area.size = quint8(ini.ReadInteger(section, QStringLiteral("SIZE"), 10));
    area.style = ReadStyle(ini.ReadString(section, QStringLiteral("ESTILO"), QString()));
    area.upColor = quint32(ini.ReadInteger(section, QStringLiteral("COLOR_ARR"), 65535));
    area.downColor = quint32(ini.ReadInteger(section, QStringLiteral("COLOR_ABJ"), 65535));
    area.hoverColor = quint32(ini.ReadInteger(section, QStringLiteral("COLOR_ON"), 65535));
    area.hint = ini.ReadString(section, QStringLiteral("HINT"), QString());
    return area;
}

}  // namespace

SkinDefinition ReadSkinDefinition(const SkinIniFile& ini, const QString& skinFolder, const QString& fileNameForErrors)
{
    SkinDefinition skin;
    // The default already ends in a separator. A path from the file is joined to picture names
    // just as it stands, so it must bring its own.
    QString bitmapPath = WithForwardSlashes(ini.ReadString(kBitmapSection, QStringLiteral("BitmapPath"), skinFolder));
    // The folder of the running program is no fixed place: a relative picture folder is taken
    // from the skin file's own folder.
    if (QDir::isRelativePath(bitmapPath) && !bitmapPath.startsWith(QLatin1Char(':')))
        bitmapPath = skinFolder + bitmapPath;
    ReadTitle(ini, skin.title);

    // Each name is the default of the next, so this order matters. With only MouseUpBitmap=a.bmp
    // given, pressed and hover are "a.bmp" too, and hoverDrawing is off because those two are
    // equal.
    const QString mask = ini.ReadString(kBitmapSection, QStringLiteral("MaskBitmap"), QStringLiteral("ERROR"));
    const QString normal = ini.ReadString(kBitmapSection, QStringLiteral("MouseUpBitmap"), mask);
    const QString pressed = ini.ReadString(kBitmapSection, QStringLiteral("MouseDownBitmap"), normal);
    const QString hover = ini.ReadString(kBitmapSection, QStringLiteral("MouseOnBitmap"), pressed);
    skin.hoverDrawing = hover != pressed;

    const int count = ini.ReadInteger(kAreaSection, QStringLiteral("Count"), 0);
    // Checked before the loop, so a damaged count costs no time or memory. A count of zero or less
    // simply gives no areas.
    if (count > kMaxHotAreas)
        throw FormatError(QStringLiteral("Skin file %1: %2 hot areas is more than a skin can hold")
                              .arg(fileNameForErrors)
                              .arg(count)
                              .toStdString());
    // Entries are numbered from 1, and their order is kept: it decides which of two overlapping
    // areas is hit and how the keyboard moves between them.
    for (int entry = 1; entry <= count; ++entry)
        skin.areas.push_back(ReadArea(ini, entry, fileNameForErrors));

    skin.fromResource = ini.ReadString(kBitmapSection, QStringLiteral("LoadFromResource"), QStringLiteral("FALSE"))
                            .compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Built-in names get no folder, because the code that loads them adds the resource prefix
    // itself.
    const QString prefix = skin.fromResource ? QString() : bitmapPath;
    skin.maskPicture = prefix + WithForwardSlashes(mask);
    skin.normalPicture = prefix + WithForwardSlashes(normal);
    skin.pressedPicture = prefix + WithForwardSlashes(pressed);
    skin.hoverPicture = prefix + WithForwardSlashes(hover);
    return skin;
}

// Tries the path as written first, then walks down from the root one name at a time. At each level
// an exact name wins, and the folder is listed only when that fails.
QString LocateSkinFile(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo(path).isFile())
        return path;
    if (path.startsWith(QLatin1Char(':')))
        return QString();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QStringList names = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString found = QStringLiteral("/");
    for (qsizetype i = 0; i < names.size(); ++i) {
        QDir folder(found);
        QString next = folder.filePath(names[i]);
        if (!QFileInfo::exists(next)) {
            next.clear();
            // Every name but the last must be a folder, so a file that happens to match in the
            // middle of the path is not taken.
            const QDir::Filters filter = i + 1 < names.size() ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
            for (const QString& entry : folder.entryList(filter | QDir::Hidden)) {
                if (entry.compare(names[i], Qt::CaseInsensitive) == 0) {
                    next = folder.filePath(entry);
                    break;
                }
            }
            // One level without a match ends the search, since nothing below it can exist.
            if (next.isEmpty())
                return QString();
        }
        found = next;
    }
    // An exact match is accepted above without asking what it is, so a folder with the picture's
    // name is ruled out here.
    return QFileInfo(found).isFile() ? found : QString();
}

SkinDefinition ReadSkinFile(const QString& path)
{
    const SkinIniFile ini = SkinIniFile::FromFile(path);
    // The trailing slash is needed because picture names are appended directly: "/skins/a.ini"
    // gives "/skins/" and then "/skins/up.bmp".
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    return ReadSkinDefinition(ini, folder, path);
}

}  // namespace veldan
