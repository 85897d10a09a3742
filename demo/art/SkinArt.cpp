/*
 * Turns a skin's INI file into its pictures: one mask and up to three faces. RenderSkin drives the
 * work: ReadSkinSource parses the file, the hot areas are checked against the SkinPainter, and the
 * painter's virtual methods then draw the shape, the body and each area. No picture is written
 * until all checks have passed, and nothing is kept between calls. The tones and DrawButton are
 * helpers with which a painter can draw its areas.
 */
#include "SkinArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "ArtKit.h"

namespace veldan::demo {

namespace {

using IniSections = QHash<QString, QHash<QString, QString>>;  // lower-case section and key names

// Section and key names are lowered here, so lookups must use lower-case names; values keep their
// case. Entries before the first section header land under an empty section name.
IniSections ReadIni(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
    IniSections sections;
    QString section;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();  // names and numbers are ASCII
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // The first of several equal keys wins. Lines without an equals sign, or with nothing
        // before it, are skipped, and a value may itself contain further equals signs.
        if (eq > 0 && !sections[section].contains(line.left(eq).trimmed().toLower()))
            sections[section].insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

// A missing section, a missing key and an empty value all give the fallback.
QString Value(const IniSections& ini, const char* section, const char* key, const QString& fallback) {
    const QString value = ini.value(QLatin1String(section)).value(QLatin1String(key));
    return value.isEmpty() ? fallback : value;
}

}  // namespace

// Compares IDs case-sensitively and returns the first match. The reference points into `areas`, so
// it lasts only as long as this object and its unchanged list.
const SkinArea& SkinSource::Area(const QString& id) const {
    for (const SkinArea& area : areas)
        if (area.id == id) return area;
    throw std::runtime_error(QStringLiteral("the skin file has no hot area %1").arg(id).toStdString());
}

SkinSource ReadSkinSource(const QString& iniPath) {
    const IniSections ini = ReadIni(iniPath);
    SkinSource skin;
    // Each name falls back on the one read before it, so the order matters. A file that names only
    // the mouse-up picture gets that same name for pressed and hover.
    skin.mask = Value(ini, "bitmapinfo", "maskbitmap", QStringLiteral("ERROR"));
    skin.normal = Value(ini, "bitmapinfo", "mouseupbitmap", skin.mask);
    skin.pressed = Value(ini, "bitmapinfo", "mousedownbitmap", skin.normal);
    skin.hover = Value(ini, "bitmapinfo", "mouseonbitmap", skin.pressed);
    // Entries are numbered from 1, and those beyond the count are ignored. A count that is not a
    // number becomes 0 and yields no areas.
    const int count = Value(ini, "hotareainfo", "count", QStringLiteral("0")).toInt();
    for (int i = 1; i <= count; ++i) {
        const QStringList fields = Value(ini, "hotareainfo", QByteArray::number(i).constData(), {}).split(',');
        bool ok[4] = {};
        if (fields.size() >= 5) {
            // The fields are ID, left, top, width and height: "ok,10,20,30,40" gives an area 30
            // wide and 40 high at 10,20. Further fields are ignored.
            const QRectF rect(fields[1].trimmed().toInt(&ok[0]), fields[2].trimmed().toInt(&ok[1]),
                              fields[3].trimmed().toInt(&ok[2]), fields[4].trimmed().toInt(&ok[3]));
            if (ok[0] && ok[1] && ok[2] && ok[3]) {
                skin.areas.push_back({fields[0].trimmed(), rect});
                continue;
            }
        }
        // Good entries have already continued the loop, so this is reached for too few fields, for
        // a coordinate that is not an integer and for an entry missing within the count.
        throw std::runtime_error(QStringLiteral("%1: hot area %2 is malformed").arg(iniPath).arg(i).toStdString());
    }
    return skin;
}

// The default outline is the whole picture with corners of radius 12; a panel with another outline
// overrides it.
QPainterPath SkinPainter::Shape() const {
    return RoundedRect(QRectF(QPointF(0, 0), QSizeF(Size())), 12);
}

void RenderSkin(const QString& iniPath, const SkinPainter& painter) {
    const SkinSource skin = ReadSkinSource(iniPath);
    for (const QString& id : painter.RequiredAreas()) {
        const bool present = std::any_of(skin.areas.begin(), skin.areas.end(),
                                         [&](const SkinArea& area) { return area.id == id; });
        if (!present)
            throw std::runtime_error(QStringLiteral("%1: no hot area %2").arg(iniPath, id).toStdString());
    }
    const QRectF bounds(QPointF(0, 0), QSizeF(painter.Size()));
    // An area may touch the picture's border. One with no width or no height also fails, because
    // QRectF does not count an empty rectangle as contained.
    for (const SkinArea& area : skin.areas)
        if (!bounds.contains(area.rect))
            throw std::runtime_error(QStringLiteral("%1: hot area %2 lies outside the %3 by %4 picture")
                                         .arg(iniPath, area.id)
                                         .arg(painter.Size().width())
                                         .arg(painter.Size().height())
                                         .toStdString());
    const QDir folder = QFileInfo(iniPath).absoluteDir();

    QImage mask = NewPicture(painter.Size(), Qt::white);
    {
        // The inner block ends the painter before the mask is saved.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillPath(painter.Shape(), Qt::black);
    }
    SavePicture(mask, folder.filePath(skin.mask));

    const auto drawFace = [&](const QString& name, Face face) {
        // Edge pixels that the mask keeps get the panel colour, never the white of the key.
        QImage picture = NewPicture(painter.Size(), Palette::kPanel);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        painter.DrawBody(p, skin);
        // Areas are painted in file order over the body, so a later one covers an earlier one
        // where they overlap.
        for (const SkinArea& area : skin.areas) painter.DrawArea(p, area, face);
        p.end();
        SavePicture(picture, folder.filePath(name));
    };
    drawFace(skin.normal, Face::Normal);
    // Faces that share a file name are drawn once, and the earlier face stands. Without these
    // tests a skin that names one picture for everything would end up with its pressed or hover
    // look as the resting one.
    if (skin.pressed != skin.normal) drawFace(skin.pressed, Face::Pressed);
    if (skin.hover != skin.pressed && skin.hover != skin.normal) drawFace(skin.hover, Face::Hover);
}

// The values fill ButtonTone in the order rest, hover, pressed, ring. All four have the same type,
// so the compiler does not notice a swap.
ButtonTone NeutralTone() {
    return {Palette::kButton, Palette::kButtonHover, Palette::kSkyDark, Palette::kSky};
}
ButtonTone AccentTone() {
    return {Palette::kSkyDark, Palette::kSky, QColor(0x07, 0x59, 0x85), Palette::kText};
}
ButtonTone DangerTone() {
    // Pressed (and toggled on) is the brightest face, so an open finish window shows on the menu.
    return {Palette::kRoseDark, QColor(0xBE, 0x12, 0x3C), Palette::kRose, QColor(0xFD, 0xA4, 0xAF)};
}
ButtonTone WarningTone() {
    // Rest and hover fills equal the neutral ones; only the pressed fill and the ring set this
    // tone apart.
    return {Palette::kButton, Palette::kButtonHover, Palette::kAmberDark, Palette::kAmber};
}

// The painter's state is saved and restored, so the caller's pen, brush and hints survive the
// call.
void DrawButton(QPainter& p, const QRectF& rect, Face face, const ButtonTone& tone, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The margin of one pixel leaves room inside `rect` for the shadow, which lies one pixel lower
    // than the body.
    const QRectF body = rect.adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    switch (face) {
    case Face::Normal: {
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(RoundedRect(body.translated(0, 1), radius));
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, tone.rest.lighter(112));
        fill.setColorAt(1, tone.rest);
        p.setBrush(fill);
        p.drawPath(RoundedRect(body, radius));
        p.setPen(QPen(QColor(255, 255, 255, 28), 1));
        p.setBrush(Qt::NoBrush);
        // The light line starts and stops one radius in from the sides, so it stays off the
        // rounded corners.
        p.drawLine(body.topLeft() + QPointF(radius, 0.5), body.topRight() + QPointF(-radius, 0.5));
        break;
    }
    case Face::Hover: {
        QLinearGradient fill(body.topLeft(), body.bottomLeft());
        fill.setColorAt(0, tone.hover.lighter(110));
        fill.setColorAt(1, tone.hover);
        p.setBrush(fill);
        p.setPen(QPen(tone.ring, 2));
        // Half of the 2-pixel ring falls outside its path, so the path is drawn in by one pixel to
        // keep the ring within the body.
        p.drawPath(RoundedRect(body.adjusted(1, 1, -1, -1), radius));
        break;
    }
    case Face::Pressed: {
        p.setBrush(tone.pressed.darker(130));
        p.drawPath(RoundedRect(body, radius));
        p.setBrush(tone.pressed);
        // The bright fill starts 2 pixels lower than the dark one, which leaves a dark strip along
        // the top and makes the button look sunk.
        p.drawPath(RoundedRect(body.adjusted(0, 2, 0, 0), radius));
        break;
    }
    }
    p.restore();
}

}  // namespace veldan::demo
