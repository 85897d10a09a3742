/*
 * Paints one mark and reports clicks and key presses on it as clicked(row), without changing its
 * own state: picture, letter and checked flag change only through their setters. The checked flag
 * is not painted; it is there for screen readers, which reach it through OptionMarkAccessible. The
 * first mark constructed installs the factory that makes that interface. The built-in pictures are
 * drawn by code and cached, and a mark shows one only when it is passed to SetPicture.
 */
#include "items/choice/OptionMark.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPair>
#include <QPainter>
#include <QRadialGradient>

#include "items/PictureView.h"

namespace veldan {
namespace {

class OptionMarkAccessible : public QAccessibleWidget {
public:
    explicit OptionMarkAccessible(OptionMark* mark) : QAccessibleWidget(mark, QAccessible::RadioButton) {
        // The signal is named by its signature as text, so this string must follow any change to
        // the declaration of clicked.
        addControllingSignal(QStringLiteral("clicked(int)"));
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<OptionMark*>(widget())->IsChecked();
        return s;
    }
};

QAccessibleInterface* OptionMarkAccessibleFactory(const QString& className, QObject* object) {
    // The class name comes from the meta-object and therefore includes the namespace. Null leaves
    // the object to Qt's other factories.
    if (className == QLatin1String("veldan::OptionMark") && object != nullptr && object->isWidgetType())
        return new OptionMarkAccessible(static_cast<OptionMark*>(object));
    return nullptr;
}

}  // namespace

OptionMark::OptionMark(int row, QWidget* parent) : QWidget(parent), row_(row) {
    // A static initialiser runs once, so later marks skip the installation.
    static const bool accessible = [] {
        QAccessible::installFactory(&OptionMarkAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("opc%1").arg(row));
}

void OptionMark::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void OptionMark::SetLetter(const QString& letter) {
    letter_ = letter;
    update();
}

// Returns early on an unchanged value so that screen readers are not told of a change that did not
// happen. No repaint is needed, because paintEvent does not read checked_.
void OptionMark::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    QAccessible::State changed;
    // The bit says that the checked state changed, not what it is now. A client then asks state()
    // for the value, so checked_ has to be set before the event is sent.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QImage OptionMark::BuiltInPicture(bool selected, int size) {
    // Every choice form asks for both pictures; they never change, so each (state, size) is drawn
    // once per process and shared (QImage copies on write, so a caller cannot spoil the cache).
    // Forms are made on the GUI thread only.
    static QHash<QPair<bool, int>, QImage> drawn;
    const auto key = qMakePair(selected, size);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd()) return *found;
    return drawn.insert(key, DrawBuiltInPicture(selected, size)).value();
}

QImage OptionMark::DrawBuiltInPicture(bool selected, int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The margin equals the outline's width, which leaves room for half the pen and for the
    // shadow. At size 64 the ring is 4.48, the disc ends at 59.52 and the shadow, moved down by
    // 2.69, ends at about 62.2.
    const qreal ring = size * 0.07;
    const QRectF disc(ring, ring, size - 2 * ring, size - 2 * ring);

    // A soft shadow under the button.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(disc.translated(0, ring * 0.6));

    // The gradient's centre lies up and to the left of the disc's, so the light seems to fall from
    // there.
    QRadialGradient fill(disc.center() - QPointF(size * 0.15, size * 0.18), size * 0.6);
    if (selected) {
        fill.setColorAt(0.0, QColor(0xFF, 0xE8, 0x8A));
        fill.setColorAt(0.6, QColor(0xFF, 0xC1, 0x2B));
        fill.setColorAt(1.0, QColor(0xE0, 0x8A, 0x00));
        painter.setPen(QPen(QColor(0x8A, 0x4B, 0x00), ring));
    } else {
        fill.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
        fill.setColorAt(0.7, QColor(0xEC, 0xEE, 0xF1));
        fill.setColorAt(1.0, QColor(0xC4, 0xC9, 0xD0));
        painter.setPen(QPen(QColor(0x7A, 0x80, 0x88), ring));
    }
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    return picture;
}

void OptionMark::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretched once and kept: every choice form shows the same marks in the same size.
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), StretchedPicture(picture_, size(), devicePixelRatioF()));
    if (hasFocus()) {
        // A pen 2 wide reaches 1 to either side of its path, so the inset of 1 keeps the ring
        // inside the widget.
        painter.setPen(QPen(QColor(0xFA, 0xCC, 0x15), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (letter_.isEmpty()) return;
    QFont letterFont = font();
    letterFont.setBold(true);
    // The letter takes 55% of the height, cut to whole pixels: 16 for a mark 30 high. The minimum
    // of 6 keeps the size positive on tiny marks.
    letterFont.setPixelSize(qMax(6, int(height() * 0.55)));
    painter.setFont(letterFont);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
}

void OptionMark::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the mark before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(row_);
    QWidget::mouseReleaseEvent(event);
}

void OptionMark::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is left out so that holding a key down emits clicked only once.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit clicked(row_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void OptionMark::focusInEvent(QFocusEvent* event) {
    // The ring depends on hasFocus(), so gaining or losing the focus needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void OptionMark::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace veldan
