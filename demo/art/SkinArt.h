#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace veldan::demo {

// The look a skin picture gives its hot areas: the normal face, the pressed (and toggled-on)
// face and the hover face.
enum class Face { Normal, Pressed, Hover };

struct SkinArea {
    QString id;
    QRectF rect;
};

// What the art needs from a skin file: the picture names of BITMAPINFO (with their chained
// defaults) and the hot areas of HOTAREAINFO in entry order.
struct SkinSource {
    QString mask;
    QString normal;
    QString pressed;
    QString hover;
    std::vector<SkinArea> areas;

    // The area with this ID; throws std::runtime_error when the skin file has none, so that a
    // renamed hot area shows up at build time.
    const SkinArea& Area(const QString& id) const;
};

// Reads a skin file (Windows-1252 INI). Throws std::runtime_error for a file that cannot be read
// or an entry with fewer than five fields or coordinates that are not integers.
SkinSource ReadSkinSource(const QString& iniPath);

// Draws one skin. The picture files are drawn from the skin file's own areas, so the pictures
// follow the file when its areas move.
class SkinPainter {
public:
    virtual ~SkinPainter() = default;
    virtual QSize Size() const = 0;
    // The panel's outline; everything outside is cut away by the mask.
    virtual QPainterPath Shape() const;
    // Background and fixed decorations, identical in every face.
    virtual void DrawBody(QPainter& p, const SkinSource& skin) const = 0;
    virtual void DrawArea(QPainter& p, const SkinArea& area, Face face) const = 0;
    // The hot areas that the exam window reacts to on this panel; the skin file must have them.
    virtual QStringList RequiredAreas() const = 0;
};

// Checks the skin file against the painter (every required hot area present, every area inside
// the picture), then draws the mask (the shape in black on pure white, without smoothing, so that white is exactly
// the cut-away key colour) and every face picture that the skin file names, into the skin file's
// folder.
void RenderSkin(const QString& iniPath, const SkinPainter& painter);

// Colours of a button in its three faces.
struct ButtonTone {
    QColor rest;
    QColor hover;
    QColor pressed;
    QColor ring;  // the hover ring
};
ButtonTone NeutralTone();
ButtonTone AccentTone();
ButtonTone DangerTone();
ButtonTone WarningTone();

// A rounded button face: resting fill, hover fill with a ring, pressed fill sunk by one pixel.
void DrawButton(QPainter& p, const QRectF& rect, Face face, const ButtonTone& tone, qreal radius = 8);

}  // namespace veldan::demo
