#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace veldan::demo {

// The one palette of the demo installation: a dark slate shell around light reading surfaces,
// sky blue for what is active, teal for what is done, amber for what is marked, rose for the
// final step.
namespace Palette {
inline const QColor kNight{0x0B, 0x12, 0x20};      // deepest background
inline const QColor kPanel{0x0F, 0x17, 0x2A};      // panel bodies
inline const QColor kPanelHigh{0x1E, 0x29, 0x3B};  // raised surfaces
inline const QColor kLine{0x33, 0x41, 0x55};       // borders and separators
inline const QColor kButton{0x33, 0x41, 0x55};     // resting buttons
inline const QColor kButtonHover{0x47, 0x55, 0x69};
inline const QColor kText{0xE2, 0xE8, 0xF0};
inline const QColor kMuted{0x94, 0xA3, 0xB8};
inline const QColor kSky{0x0E, 0xA5, 0xE9};
inline const QColor kSkyDark{0x03, 0x69, 0xA1};
inline const QColor kTeal{0x14, 0xB8, 0xA6};
inline const QColor kTealDark{0x0F, 0x76, 0x6E};
inline const QColor kAmber{0xF5, 0x9E, 0x0B};
inline const QColor kAmberDark{0xB4, 0x53, 0x09};
inline const QColor kRose{0xE1, 0x1D, 0x48};
inline const QColor kRoseDark{0x9F, 0x12, 0x39};
inline const QColor kPaper{0xF8, 0xFA, 0xFC};      // reading surfaces
inline const QColor kPaperLine{0xCB, 0xD5, 0xE1};
inline const QColor kInk{0x1E, 0x29, 0x3B};        // text on paper
// The colour of the calculator's display field, which the skin must match around it.
inline const QColor kCalculatorDisplay{0x5D, 0x5D, 0x5D};
}  // namespace Palette

// The sans-serif face of every picture ("Arial" where it exists, its metric twin elsewhere),
// sized in pixels so that pictures look the same whatever the screen's resolution.
QFont UiFont(int pixelSize, bool bold = false);

// A rounded rectangle path with the given corner radius.
QPainterPath RoundedRect(const QRectF& rect, qreal radius);

// A raised surface: soft drop shadow, filled body with a vertical gradient, one-pixel border.
void DrawSurface(QPainter& p, const QRectF& rect, qreal radius, const QColor& top, const QColor& bottom,
                 const QColor& border);

// Text in one line, aligned by `flags` (Qt::Alignment) inside `rect`.
void DrawLabel(QPainter& p, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
               int flags = Qt::AlignCenter);

// Rich text (Qt's HTML subset: <b>, <sup>, <sub>, tables, colours) laid out at `width` and drawn
// with its top-left corner at `origin`. Returns the height used.
qreal DrawRichText(QPainter& p, const QPointF& origin, qreal width, const QString& html, const QFont& font,
                   const QColor& color);

// A picture of `size` filled with `fill`, in a format every writer accepts.
QImage NewPicture(const QSize& size, const QColor& fill);

// Writes `picture` to `path` (the format from the extension), creating the folder. Throws
// std::runtime_error naming the file when it cannot be written.
void SavePicture(const QImage& picture, const QString& path);

// Small vector glyphs used on buttons and in pictures, drawn centred in `box` with `color`.
enum class Glyph { Close, ChevronLeft, ChevronRight, Clock, Flag, Warning, Book, Person, Calculator, Help, Info };
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& color);

// A mouse pointer (black with a white edge) whose tip is at `tip`; `scale` 1 is 20 pixels tall.
void DrawPointer(QPainter& p, const QPointF& tip, qreal scale = 1.0);

}  // namespace veldan::demo
