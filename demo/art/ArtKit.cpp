/*
 * Supplies the shared drawing and saving routines for the demo pictures. Callers start from an
 * opaque image, paint on it and hand it to SavePicture, which reports failure by throwing. The
 * drawing routines wrap their painter changes in save and restore, so a caller's pen, brush, font
 * and transform come back unchanged. Icons and rich text are not painted stroke by stroke: they
 * are built as SVG or HTML text and rendered by Qt.
 */
#include "ArtKit.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextDocument>
#include <stdexcept>

namespace veldan::demo {

QFont UiFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    // When Arial is missing, the hint steers Qt's font matching to another sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The shadow reaches 2 pixels below `rect`, so callers need that much room under the surface. The
// body is drawn over it and hides all but the lower rim.
void DrawSurface(QPainter& p, const QRectF& rect, qreal radius, const QColor& top, const QColor& bottom,
                 const QColor& border) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Two translucent layers below the body give a soft shadow without a blur pass.
    for (int i = 2; i >= 1; --i) {
        // The outer layer is drawn first, 2 pixels down at alpha 20, then the inner one, 1 pixel
        // down at alpha 40. Where they overlap the shadow is darker, so it fades outwards.
        p.setBrush(QColor(0, 0, 0, 40 / i));
        p.drawPath(RoundedRect(rect.translated(0, i), radius + i));
    }
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setBrush(gradient);
    p.setPen(QPen(border, 1));
    // The inset of half a pixel centres the one-pixel border on a pixel row instead of spreading
    // it over two.
    p.drawPath(RoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    p.restore();
}

void DrawLabel(QPainter& p, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
               int flags) {
    p.save();
    p.setFont(font);
    p.setPen(color);
    // The single-line flag turns line breaks into spaces, so a long label is never wrapped.
    p.drawText(rect, flags | Qt::TextSingleLine, text);
    p.restore();
}

// The text is laid out in a temporary document, which is then painted with its own origin moved to
// `origin`. The returned height lets a caller place the next block below this one.
qreal DrawRichText(QPainter& p, const QPointF& origin, qreal width, const QString& html, const QFont& font,
                   const QColor& color) {
    QTextDocument document;
    document.setDefaultFont(font);
    // A document has a margin by default, which would shift the text from `origin` and add to the
    // returned height.
    document.setDocumentMargin(0);
    // The style sheet has to be set before setHtml, since it applies only to HTML loaded
    // afterwards. The colour is written as #rrggbb, so its alpha is lost here.
    document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(color.name()));
    document.setHtml(QStringLiteral("<body>%1</body>").arg(html));
    document.setTextWidth(width);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    document.documentLayout()->draw(&p, context);
    p.restore();
    return document.size().height();
}

// The format has no alpha channel, so the picture is opaque even if `fill` is translucent.
QImage NewPicture(const QSize& size, const QColor& fill) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

void SavePicture(const QImage& picture, const QString& path) {
    // The result of mkpath is not checked here; a folder that could not be made shows up as a
    // failed write below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path);
    // Only names ending in .jpg, in upper or lower case, get this quality; others keep the
    // writer's default.
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) writer.setQuality(92);
    if (!writer.write(picture))
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()).toStdString());
}

namespace {

// Outline icons on a 24 by 24 grid; "C" stands for the stroke colour.
QString GlyphSvg(Glyph glyph) {
    // Very short strokes such as "M12 17 L12 17.5" show as dots, because DrawGlyph uses a wide
    // stroke with round caps. A Glyph value without a case yields an empty string, and so an empty
    // icon.
    switch (glyph) {
    case Glyph::Close:
        return QStringLiteral("<path d='M6 6 L18 18 M18 6 L6 18'/>");
    case Glyph::ChevronLeft:
        return QStringLiteral("<path d='M15 5 L8 12 L15 19'/>");
    case Glyph::ChevronRight:
        return QStringLiteral("<path d='M9 5 L16 12 L9 19'/>");
    case Glyph::Clock:
        return QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M12 7 L12 12 L15.5 14'/>");
    case Glyph::Flag:
        return QStringLiteral("<path d='M5 21 L5 4 M5 4 L17 4 L14 8.5 L17 13 L5 13'/>");
    case Glyph::Warning:
        return QStringLiteral("<path d='M12 3 L22 20 L2 20 Z M12 9 L12 14 M12 17 L12 17.5'/>");
    case Glyph::Book:
        return QStringLiteral("<path d='M3 5 C7 3 10 4 12 6 C14 4 17 3 21 5 L21 19 C17 17 14 18 12 20 "
                              "C10 18 7 17 3 19 Z M12 6 L12 20'/>");
    case Glyph::Person:
        return QStringLiteral("<circle cx='12' cy='8' r='4'/><path d='M4 21 C4 15 8 13 12 13 C16 13 20 15 20 21'/>");
    case Glyph::Calculator:
        return QStringLiteral("<rect x='5' y='2.5' width='14' height='19' rx='2'/><path d='M8 6.5 L16 6.5 "
                              "M8.5 11 L9 11 M12 11 L12.5 11 M15.5 11 L16 11 M8.5 14.5 L9 14.5 M12 14.5 L12.5 14.5 "
                              "M15.5 14.5 L16 14.5 M8.5 18 L9 18 M12 18 L12.5 18 M15.5 18 L16 18'/>");
    case Glyph::Help:
        return QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M9.5 9.5 C9.5 6.5 14.5 6.5 14.5 9.5 "
                              "C14.5 11.5 12 11.5 12 14 M12 17 L12 17.5'/>");
    case Glyph::Info:
        return QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M12 11 L12 17 M12 7.5 L12 8'/>");
    }
    return {};
}

}  // namespace

// The icon goes into the largest square centred in `box`, so its 24 by 24 grid is never stretched:
// a box of 60 by 20 gives a square of 20 with 20 pixels free on either side.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& color) {
    const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' "
                                       "stroke='%1' stroke-width='2.2' stroke-linecap='round' "
                                       "stroke-linejoin='round'>%2</svg>")
                            .arg(color.name(), GlyphSvg(glyph));
    QSvgRenderer renderer(svg.toUtf8());
    const qreal side = qMin(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, square);
    p.restore();
}

// The corners are offsets from the tip, which is the arrow's upper left point, listed down the
// left edge, round the tail and back to the right. At scale 2 the tail reaches 40 pixels below the
// tip, and the white edge doubles in width too.
void DrawPointer(QPainter& p, const QPointF& tip, qreal scale) {
    QPainterPath arrow;
    arrow.moveTo(tip);
    for (const QPointF& corner : {QPointF(0, 17), QPointF(4.5, 13), QPointF(8, 20), QPointF(10.5, 19),
                                  QPointF(7, 12), QPointF(12.5, 12)})
        arrow.lineTo(tip + corner * scale);
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.2 * scale));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    p.restore();
}

}  // namespace veldan::demo
