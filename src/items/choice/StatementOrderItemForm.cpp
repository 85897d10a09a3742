/*
 * Turns mouse and keyboard drags on a list of statement links and a paragraph area into
 * PlaceStatement and MoveStatement calls on the model. The model alone holds the answer; after a
 * change it accepts, ShowState redraws the row states and the paragraph from it. Mouse events
 * reach Press, Move and Release through an event filter on the labels, while a keyboard drag
 * starts in Activate, runs through KeyDuringDrag and finishes in EndKeyboardDrag. Links are told
 * apart by target text: "vH2" is statement 2 in the list, "2" the same statement in the paragraph.
 */
#include "items/choice/StatementOrderItemForm.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

QColor KeyColor(const QByteArray& path, const pugi::xml_document& document) {
    return ColorToQColor(ColorFromText(ReadText(path, document)));
}

// The list and the paragraph area take only a font name and size from their blocks.
QFont NameAndSize(const QByteArray& block, const pugi::xml_document& document, const QFont& base) {
    QFont font(base);
    const QByteArray name = ReadText("pantalla/" + block + "/FontName", document);
    if (!name.isEmpty()) font.setFamily(DecodeCp1252(name));
    const int size = ReadInt("pantalla/" + block + "/FontSize", document);
    // Zero or a negative size keeps the base font's size, since setPointSize needs a positive
    // value.
    if (size > 0) font.setPointSize(size);
    return font;
}

void FillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without this Qt leaves a plain child widget unpainted, and the palette colour would not
    // show.
    widget->setAutoFillBackground(true);
}

bool IsDropKey(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// The base is constructed first and takes the model made here, so MutableModel() already returns
// it when order_ is set and the downcast matches its real type.
StatementOrderItemForm::StatementOrderItemForm(QWidget* parent)
    : ItemForm(std::make_unique<StatementOrderItemModel>(), parent),
      order_(static_cast<StatementOrderItemModel*>(&MutableModel())) {
    pnlInst_ = new HtmlLabel(this);
    pnlInst_->setObjectName(QStringLiteral("pnlInst"));
    pnlParrafos_ = new QWidget(this);
    pnlParrafos_->setObjectName(QStringLiteral("pnlParrafos"));
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlTexto_->setAccessibleName(QString::fromUtf8("P\xC3\xA1rrafo"));
    pnlTexto_->SetLinksFocusable(true);
    pnlTexto_->SetLinkRole(QAccessible::ListItem);
    // The position is looked up when the description is asked for, so it follows later moves: with
    // statement 3 placed first, target "3" is described as position 1.
    pnlTexto_->SetLinkDescriber([this](const QString& target, const QString& text) {
        const int statement = order_->PlacedStatementOfTarget(target.toLatin1());
        return QString::fromUtf8("Posici\xC3\xB3n %1 del p\xC3\xA1rrafo: %2").arg(order_->ChosenPosition(statement)).arg(text);
    });
    pnlTexto_->installEventFilter(this);
    connect(pnlTexto_, &HtmlLabel::linkActivated, this, &StatementOrderItemForm::Activate);

    dropMark_ = new QFrame(this);
    dropMark_->setObjectName(QStringLiteral("marcaDestino"));
    // The frame lies over the paragraph area while shown. Being transparent to the mouse, it lets
    // presses through and is skipped by the childAt call in LabelAt.
    dropMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    dropMark_->hide();
}

// The override cursor belongs to the whole application, so a form destroyed in mid-drag has to
// take its own back.
StatementOrderItemForm::~StatementOrderItemForm() { ShowDragCursor(false); }

HtmlLabel* StatementOrderItemForm::Row(int statement) const {
    return statement >= 1 && statement <= rows_.size() ? rows_.at(statement - 1) : nullptr;
}

// The keyboard drag ends first because EndKeyboardDrag still reaches into the picked-up row, which
// is deleted a few steps later.
void StatementOrderItemForm::ClearItem() {
    EndKeyboardDrag(false);
    dragging_ = false;
    ShowDragCursor(false);
    qDeleteAll(rows_);
    rows_.clear();
    pnlInst_->SetMarkup({});
    pnlTexto_->SetMarkup({});
}

void StatementOrderItemForm::LayOutItem() {
    PlaceByBlock(pnlInst_, "pnlInst");
    pnlInst_->SetMarkup(order_->Instructions());
    LayOutList();
    LayOutParagraphArea();
}

void StatementOrderItemForm::LayOutList() {
    PlaceByBlock(pnlParrafos_, "pnlParrafos", false);
    FillWith(pnlParrafos_, KeyColor("pantalla/pnlParrafos/colorFondo", Document()));
    const QFont listFont = NameAndSize("pnlParrafos", Document(), font());
    listColor_ = KeyColor("pantalla/pnlParrafos/FontColor", Document());
    selectedColor_ = KeyColor("pantalla/pnlParrafos/FontColorSel", Document());
    placedColor_ = KeyColor("pantalla/pnlParrafos/FontColorApagado", Document());

    const int count = order_->ShownCount();
    // Integer division may leave a few pixels free below the last row: 300 pixels for 7 rows gives
    // 42 each and 6 left over. The test avoids dividing by zero when nothing is shown.
    const int rowHeight = count > 0 ? pnlParrafos_->height() / count : 0;
    for (int statement = 1; statement <= count; ++statement) {
        auto* row = new HtmlLabel(pnlParrafos_);
        row->setObjectName(QString::fromLatin1(StatementOrderItemModel::RowTarget(statement)));
        row->setGeometry(0, (statement - 1) * rowHeight, pnlParrafos_->width(), rowHeight);
        row->setFont(listFont);
        row->SetTextColor(listColor_);
        row->SetLinksFocusable(true);
        row->SetLinkRole(QAccessible::ListItem);
        row->SetLinkDescriber([statement](const QString&, const QString& text) {
            return QStringLiteral("Enunciado %1 de la lista: %2").arg(statement).arg(text);
        });
        row->SetMarkup(order_->RowLink(statement));
        row->installEventFilter(this);
        connect(row, &HtmlLabel::linkActivated, this, &StatementOrderItemForm::Activate);
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        row->show();
        rows_.append(row);
    }
}

void StatementOrderItemForm::LayOutParagraphArea() {
    PlaceByBlock(pnlTexto_, "pnlTexto", false);
    pnlTexto_->setFont(NameAndSize("pnlTexto", Document(), font()));
    const QColor textColor = KeyColor("pantalla/pnlTexto/FontColor", Document());
    paragraphSelectedColor_ = KeyColor("pantalla/pnlTexto/FontColorSel", Document());
    pnlTexto_->SetTextColor(textColor);
    pnlTexto_->SetBackgroundColor(KeyColor("pantalla/pnlTexto/colorFondo", Document()));
    pnlTexto_->SetLinkStyle(textColor, paragraphSelectedColor_, false);
    // Must follow the placing of pnlTexto_, whose geometry it copies. Growing 3 pixels on each
    // side leaves a 1 pixel gap inside the 2 pixel border.
    dropMark_->setGeometry(pnlTexto_->geometry().adjusted(-3, -3, 3, 3));
    dropMark_->setStyleSheet(QStringLiteral("QFrame { border: 2px solid %1; background: transparent; }")
                                 .arg(paragraphSelectedColor_.name()));
}

void StatementOrderItemForm::ShowState() {
    for (int statement = 1; statement <= rows_.size(); ++statement) {
        HtmlLabel* row = rows_.at(statement - 1);
        const bool placed = order_->IsPlaced(statement);
        row->SetLinkStyle(placed ? placedColor_ : listColor_, placed ? QColor() : selectedColor_, false);
        // Disabling the row also takes it out of dragging: LinkAt returns no link for it and Move
        // shows the plain arrow over it.
        row->setEnabled(!placed);
    }
    pnlTexto_->SetMarkup(order_->Paragraph());
}

// childAt returns the deepest widget, so the walk climbs until it meets a row or the paragraph
// area. Other widgets, the instructions label among them, give null.
HtmlLabel* StatementOrderItemForm::LabelAt(const QPoint& globalPosition) const {
    for (QWidget* widget = childAt(mapFromGlobal(globalPosition)); widget != nullptr && widget != this;
         widget = widget->parentWidget()) {
        auto* label = qobject_cast<HtmlLabel*>(widget);
        if (label == pnlTexto_ || rows_.contains(label)) return label;
    }
    return nullptr;
}

QString StatementOrderItemForm::LinkAt(HtmlLabel* label, const QPoint& globalPosition) const {
    if (label == nullptr || !label->isEnabled()) return {};
    return label->LinkAt(label->mapFromGlobal(globalPosition));
}

// Mouse events are only observed here and still go on to the base filter. During a keyboard drag,
// the result of KeyDuringDrag decides whether the label sees the key at all.
bool StatementOrderItemForm::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<HtmlLabel*>(watched);
    if (label == nullptr) return ItemForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt keeps sending moves and the release to the label that was pressed, wherever the
        // pointer goes. Global positions let LabelAt find the label actually under it.
        if (mouse->button() == Qt::LeftButton) Press(label, mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        if (dragging_) Move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) Release(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::KeyPress:
        if (keyboardStatement_ != 0) return KeyDuringDrag(label, static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::FocusOut:
        // Losing the focus cancels the pick-up, as later keys would no longer arrive at this
        // label.
        if (keyboardStatement_ != 0) EndKeyboardDrag(false);
        break;
    default:
        break;
    }
    return ItemForm::eventFilter(watched, event);
}

void StatementOrderItemForm::Press(HtmlLabel* label, const QPoint& globalPosition) {
    // A mouse press drops any keyboard pick-up without applying it, so the two kinds of drag never
    // overlap.
    EndKeyboardDrag(false);
    dragging_ = true;
    // Stays empty when the press hits no link or a disabled row. The drag then still runs, but
    // Release finds no statement to place or move.
    dragSource_ = LinkAt(label, globalPosition);
    Move(globalPosition);
}

void StatementOrderItemForm::Move(const QPoint& globalPosition) {
    HtmlLabel* under = LabelAt(globalPosition);
    ShowDragCursor(true, under != nullptr && under->isEnabled());
}

void StatementOrderItemForm::Release(const QPoint& globalPosition) {
    ShowDragCursor(false);
    if (!dragging_) return;
    dragging_ = false;
    const QString source = std::exchange(dragSource_, QString());
    HtmlLabel* under = LabelAt(globalPosition);
    const QString target = LinkAt(under, globalPosition);
    // Releasing "vH2" on an empty spot of the paragraph places statement 2. Releasing "3" on "1"
    // moves statement 3 to the place of 1. A row dropped on a placed link changes nothing, because
    // "vH2" names no placed statement and MoveStatement refuses 0.
    const int row = StatementOrderItemModel::RowOfTarget(source.toLatin1());
    bool changed = false;
    if (target.isEmpty() && row > 0 && under == pnlTexto_) {
        changed = order_->PlaceStatement(row);
    } else if (!target.isEmpty() && target != source) {
        changed = order_->MoveStatement(order_->PlacedStatementOfTarget(source.toLatin1()),
                                        order_->PlacedStatementOfTarget(target.toLatin1()));
    }
    if (changed) ShowState();
}

// Qt stacks override cursors. The flag makes a drag push one entry, change it in place on later
// moves and pop it once, so repeated calls leave the stack balanced.
void StatementOrderItemForm::ShowDragCursor(bool show, bool overTarget) {
    if (!show) {
        if (overridingCursor_) QGuiApplication::restoreOverrideCursor();
        overridingCursor_ = false;
        return;
    }
    const QCursor cursor(overTarget ? Qt::DragMoveCursor : Qt::ArrowCursor);
    if (overridingCursor_) QGuiApplication::changeOverrideCursor(cursor);
    else QGuiApplication::setOverrideCursor(cursor);
    overridingCursor_ = true;
}

void StatementOrderItemForm::Activate(const QString& target) {
    if (keyboardStatement_ != 0 || dragging_) return;
    const int row = StatementOrderItemModel::RowOfTarget(target.toLatin1());
    if (row > 0 && !order_->IsPlaced(row)) {
        keyboardStatement_ = row;
        keyboardReorder_ = false;
        Row(row)->SetLinkColor(target, selectedColor_);
        dropMark_->show();
        dropMark_->raise();
        return;
    }
    const int statement = order_->PlacedStatementOfTarget(target.toLatin1());
    // MoveStatement refuses until the paragraph is full, so a placed statement cannot be picked up
    // before then.
    if (statement > 0 && order_->AllPlaced()) {
        keyboardStatement_ = statement;
        keyboardReorder_ = true;
        pnlTexto_->SetLinkColor(target, paragraphSelectedColor_);
    }
}

// Returns true when the key is used up. Otherwise a second Space could reach the label as a new
// activation, and Tab would move the focus away and cancel the drag.
bool StatementOrderItemForm::KeyDuringDrag(HtmlLabel* label, int key) {
    if (key == Qt::Key_Escape) {
        EndKeyboardDrag(false);
        return true;
    }
    if (IsDropKey(key)) {
        EndKeyboardDrag(true);
        return true;
    }
    const bool forward = key == Qt::Key_Tab || key == Qt::Key_Right || key == Qt::Key_Down;
    const bool backward = key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Up;
    if (!forward && !backward) return false;
    // Placing has one target, the paragraph area; reordering walks the paragraph, round and round.
    if (keyboardReorder_ && label == pnlTexto_ && label->LinkCount() > 0) {
        const int count = label->LinkCount();
        // Stepping back adds count - 1 instead of subtracting 1, which keeps the remainder from
        // going negative: with 4 links, back from 0 gives (0 + 3) % 4 = 3, and forward from 3
        // gives 0.
        label->SetFocusedLink((label->FocusedLink() + (forward ? 1 : count - 1)) % count);
    }
    return true;
}

void StatementOrderItemForm::EndKeyboardDrag(bool drop) {
    // Cleared before anything else, because disabling the row in ShowState or moving the focus
    // below can send FocusOut, which would otherwise cancel a drag already being finished.
    const int statement = std::exchange(keyboardStatement_, 0);
    if (statement == 0) return;
    dropMark_->hide();
    // The picked-up link may be in the list or in the paragraph, so the pick-up colour is taken
    // off both targets.
    if (HtmlLabel* row = Row(statement)) row->SetLinkColor(QString::fromLatin1(StatementOrderItemModel::RowTarget(statement)), {});
    pnlTexto_->SetLinkColor(QString::number(statement), {});
    if (!drop) return;

    if (keyboardReorder_) {
        // The focused link marks the destination and has to be read before ShowState replaces the
        // markup. If the focus never moved, it is the statement itself and MoveStatement changes
        // nothing.
        const QByteArray onto = pnlTexto_->LinkTarget(pnlTexto_->FocusedLink()).toLatin1();
        if (!order_->MoveStatement(statement, order_->PlacedStatementOfTarget(onto))) return;
        ShowState();
        // Keeps the focus on the moved statement. Positions count from 1 and links from 0: moving
        // 1 onto 3 in 1,2,3,4 gives 2,3,1,4, so position 3 is link 2.
        pnlTexto_->SetFocusedLink(order_->ChosenPosition(statement) - 1);
        return;
    }
    if (!order_->PlaceStatement(statement)) return;
    ShowState();
    // On to the next statement still in the list, or to the paragraph once all are placed.
    for (int offset = 1; offset <= rows_.size(); ++offset) {
        // Wraps past the end of the list: after statement 3 of 4 the candidates are 4, 1, 2 and
        // finally 3 itself, which is already placed.
        const int next = (statement - 1 + offset) % int(rows_.size()) + 1;
        if (!order_->IsPlaced(next)) {
            Row(next)->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    pnlTexto_->setFocus(Qt::TabFocusReason);
}

}  // namespace veldan
