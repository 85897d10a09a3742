/*
 * Builds the widgets of a slot board from its model and turns mouse and key gestures back into
 * model drops. LayOutItem creates the boxes once per item, ShowState re-reads their geometry and
 * rebuilds the element boxes, and ClearItem removes them all. A mouse release reaches OnDropped
 * and the model's DropAt; keys reach OnKeyCommand and the controller, whose finished drop comes
 * back to ApplyDrop. An applied drop ends in ShowState, which replaces the element boxes, so a
 * pointer to one must not be kept across it.
 */
#include "items/dragdrop/SlotBoardForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/PictureView.h"
#include "items/dragdrop/SlotBox.h"
#include "items/dragdrop/SlotDragController.h"

namespace veldan {
namespace {

// Element boxes are buttons to a screen reader (Space picks them up); boxes group them.
QAccessibleInterface* SlotBoardAccessible(const QString& className, QObject* object) {
    // Returning null leaves the object to other accessibility factories. The class names include
    // the namespace, so renaming either class or moving it breaks the match without a compile
    // error.
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("veldan::ElementBox")) return new QAccessibleWidget(widget, QAccessible::Button);
    if (className == QLatin1String("veldan::SlotBox")) return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

void InstallAccessibility() {
    // The static local is initialised once, so the factory is installed a single time however many
    // forms are built.
    static const bool installed = [] {
        QAccessible::installFactory(&SlotBoardAccessible);
        return true;
    }();
    (void)installed;
}

// "de" joined to a phrase: "de la caja 3", "del área de inicio".
QString Of(const QString& phrase) {
    if (phrase.startsWith(QLatin1String("el "))) return QStringLiteral("del ") + phrase.mid(3);
    return QStringLiteral("de ") + phrase;
}

// A phrase without its article, capitalised: "la categoría Mamíferos" -> "Categoría Mamíferos".
QString Label(const QString& phrase) {
    QString label = phrase;
    // Each article ends in a space so that a word merely starting with the same letters is not
    // cut, and the break removes one article at most.
    for (const char* article : {"el ", "la ", "los ", "las "}) {
        if (label.startsWith(QLatin1String(article))) {
            label = label.mid(int(qstrlen(article)));
            break;
        }
    }
    // Indexing an empty string would be out of range; a phrase that is only an article ends up
    // empty here.
    if (!label.isEmpty()) label[0] = label[0].toUpper();
    return label;
}

}  // namespace

// The base takes the model first, so board_ is a typed view of an object that already has its
// owner. The callback handed to the controller captures this form, which is sound because the
// controller is a member and dies with it. TargetName leads to virtual methods, so it must not be
// called until the derived type is constructed.
SlotBoardForm::SlotBoardForm(std::unique_ptr<SlotBoardModel> model, QWidget* parent)
    : ItemForm(std::move(model), parent), board_(static_cast<SlotBoardModel*>(&MutableModel())) {
    InstallAccessibility();
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlReferencia_ = new QWidget(this);
    pnlReferencia_->setObjectName(QStringLiteral("pnlReferencia"));
    pnlReferencia_->setAttribute(Qt::WA_TranslucentBackground);
    pnlReferencia_->hide();
    keyboard_ = std::make_unique<SlotDragController>(*board_, this,
                                                     [this](const BoardTarget& target) { return TargetName(target); });
}

SlotBoardForm::~SlotBoardForm() = default;

SlotBox* SlotBoardForm::Box(int box) const { return box >= 0 && box < boxes_.size() ? boxes_.at(box) : nullptr; }

ElementBox* SlotBoardForm::ElementBoxAt(int box, int slot) const {
    // A linear search over the pieces as they were at the last BuildPieces; the first match in
    // reading order is returned.
    for (ElementBox* piece : pieces_)
        if (piece->Piece().box == box && piece->Piece().slot == slot) return piece;
    return nullptr;
}

ElementBox* SlotBoardForm::ElementBoxOf(int element) const {
    for (ElementBox* piece : pieces_)
        if (piece->Piece().element == element) return piece;
    return nullptr;
}

// With the phrase "la categoría Mamíferos", slot 2 gives "Casilla 2 de la categoría Mamíferos" and
// slot 0 gives "Categoría Mamíferos". The cached phrase is used when there is one, otherwise
// BoxPhrase is asked. The phrase is the last argument filled in, so a percent sign inside it is
// not taken for a placeholder.
QString SlotBoardForm::SlotPhrase(const BoardTarget& target) const {
    const QString phrase = target.box >= 0 && target.box < boxPhrases_.size() ? boxPhrases_.at(target.box) : BoxPhrase(target.box);
    if (target.slot <= 0) return Label(phrase);
    return QStringLiteral("Casilla %1 %2").arg(target.slot).arg(Of(phrase));
}

QString SlotBoardForm::TargetName(const BoardTarget& target) const { return SlotPhrase(target); }

QString SlotBoardForm::TaskWithKeyboard(const QString& task) {
    return task + QStringLiteral(" Con el teclado: la barra espaciadora toma la ficha enfocada, las flechas la "
                                 "llevan de un lugar a otro, Intro la suelta y Escape la devuelve.");
}

QImage SlotBoardForm::Picture(const QByteArray& name) const {
    if (name.isEmpty()) return {};
    const auto cached = pictures_.constFind(name);
    if (cached != pictures_.constEnd()) return *cached;
    QImage picture;
    // A failed load is cached as a null image, so the same name is not tried again until ClearItem
    // empties the cache.
    if (!LoadPlacePicture(name, picture)) picture = QImage();
    pictures_.insert(name, picture);
    return picture;
}

void SlotBoardForm::ClearItem() {
    // The controller may still point at an element box, so it lets go before any widget is
    // removed.
    keyboard_->Forget();
    ClearPieces();
    qDeleteAll(boxes_);
    boxes_.clear();
    qDeleteAll(decor_);
    decor_.clear();
    boxPhrases_.clear();
    pnlTexto_->SetMarkup({});
    // Direct children only: deleting a child also deletes its descendants, and a recursive list
    // would then hold dangling pointers.
    qDeleteAll(pnlReferencia_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    pnlReferencia_->hide();
    pictures_.clear();
}

void SlotBoardForm::LayOutItem() {
    LayOutPanels();
    // Phrases are collected for hidden boxes too, so that the index equals the box number, and
    // before the widgets are made because SlotPhrase reads them for the accessible names.
    for (int box = 0; box < board_->BoxCount(); ++box) boxPhrases_.append(BoxPhrase(box));
    for (int box = 0; box < board_->BoxCount(); ++box) {
        if (!board_->HasBox(box)) {
            // The null entry keeps later boxes at their own index; code that walks boxes_ has to
            // test for it.
            boxes_.append(nullptr);
            continue;
        }
        auto* widget = new SlotBox(this);
        widget->setObjectName(QStringLiteral("cajaCatego%1").arg(box));
        widget->setGeometry(board_->BoxRect(box));
        widget->SetLook(LookOfBox(box));
        widget->setAccessibleName(SlotPhrase({box, 0}));
        widget->show();
        boxes_.append(widget);
    }
    // Siblings stack in creation order, so decor added here lies above the boxes and below the
    // element boxes that ShowState creates later.
    AfterBoxesCreated();
}

SlotBox* SlotBoardForm::AddDecorBox(const QString& objectName, const QRect& bounds, const BoxLook& look) {
    auto* widget = new SlotBox(this);
    widget->setObjectName(objectName);
    // Decor lies above the boxes, so mouse events have to pass through it to whatever is
    // underneath.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setGeometry(bounds);
    widget->SetLook(look);
    widget->show();
    decor_.append(widget);
    return widget;
}

void SlotBoardForm::ShowState() {
    // A box may have grown or shrunk with the last drop, so its rectangle is read from the model
    // again.
    for (int box = 0; box < boxes_.size(); ++box)
        if (boxes_.at(box)) boxes_.at(box)->setGeometry(board_->BoxRect(box));
    BuildPieces();
}

void SlotBoardForm::ClearPieces() {
    keyboard_->Forget();
    // The box being dragged may still be inside its own mouse handling: it goes later.
    for (ElementBox* piece : std::as_const(pieces_)) {
        // The old box lives on until the event loop deletes it. Until then it must not signal this
        // form, be found under the object name its replacement may receive, or stay visible.
        piece->disconnect(this);
        piece->setObjectName({});
        piece->hide();
        piece->deleteLater();
    }
    pieces_.clear();
}

void SlotBoardForm::BuildPieces() {
    ClearPieces();
    QList<BoardPiece> pieces = board_->Pieces();
    // Created in reading order, which is also the Tab order.
    std::stable_sort(pieces.begin(), pieces.end(), [](const BoardPiece& a, const BoardPiece& b) {
        // Rows are compared by exact y, then by x: boxes at (200,10), (20,60) and (20,10) come out
        // as (20,10), (200,10), (20,60). A box one pixel lower therefore follows the whole row.
        // Equal positions keep the model's order.
        return std::pair(a.rect.y(), a.rect.x()) < std::pair(b.rect.y(), b.rect.x());
    });
    for (const BoardPiece& piece : pieces) {
        auto* widget = new ElementBox(piece, this);
        widget->setObjectName(PieceObjectName(piece));
        widget->SetLook(LookOfPiece(piece));
        QString place = SlotPhrase({piece.box, piece.slot});
        // The place follows a comma in the spoken name, so "Casilla 2" becomes "casilla 2". The
        // type can override SlotPhrase, hence the test for an empty result.
        if (!place.isEmpty()) place[0] = place[0].toLower();
        widget->setAccessibleName(widget->CaptionText() + QStringLiteral(", ") + place);
        connect(widget, &ElementBox::dragStarted, this, &SlotBoardForm::OnDragStarted);
        connect(widget, &ElementBox::dropped, this, &SlotBoardForm::OnDropped);
        connect(widget, &ElementBox::keyCommand, this, &SlotBoardForm::OnKeyCommand);
        widget->show();
        pieces_.append(widget);
    }
}

void SlotBoardForm::OnDragStarted(ElementBox* /*box*/) {
    // Only one gesture may hold a box: a keyboard carry still open is put back before the mouse
    // drag goes on.
    if (keyboard_->IsCarrying()) keyboard_->Cancel();
}

void SlotBoardForm::OnDropped(ElementBox* box, QPoint dropPoint) {
    // The piece and the focus are read first because ShowState hides this box and schedules its
    // deletion.
    const BoardPiece piece = box->Piece();
    const bool hadFocus = box->hasFocus();
    if (!board_->DropAt(piece, dropPoint)) {
        box->SnapBack();
        return;
    }
    ShowState();
    if (!hadFocus) return;
    // The focus goes to the new widget showing the same element, since the one that had it has
    // been replaced.
    if (ElementBox* moved = ElementBoxOf(piece.element)) moved->setFocus(Qt::MouseFocusReason);
}

void SlotBoardForm::OnKeyCommand(ElementBox* box, ElementBox::KeyCommand command) {
    using Command = ElementBox::KeyCommand;
    // Moves, drops and cancels count only when they come from the carried box. Activate on another
    // box picks that one up instead, and PickUp cancels the earlier carry.
    const bool carryingThis = keyboard_->IsCarrying() && keyboard_->Carried() == box;
    switch (command) {
        case Command::Activate:
            if (carryingThis) {
                // TakeDrop returns copies and ends the carry, so both values stay valid while
                // ApplyDrop replaces the widgets.
                if (const auto drop = keyboard_->TakeDrop()) ApplyDrop(drop->first, drop->second, true);
            } else {
                keyboard_->PickUp(box);
            }
            break;
        case Command::Next:
        case Command::Previous:
            if (carryingThis) keyboard_->Step(command == Command::Next ? 1 : -1);
            break;
        case Command::NextBox:
        case Command::PreviousBox:
            if (carryingThis) keyboard_->StepBox(command == Command::NextBox ? 1 : -1);
            break;
        case Command::Cancel:
            if (carryingThis) keyboard_->Cancel();
            break;
    }
}

void SlotBoardForm::ApplyDrop(const BoardPiece& piece, const BoardTarget& target, bool focusAfter) {
    // The board is rebuilt whether or not the model accepts, so a refused piece reappears at the
    // place the model still gives it.
    board_->Drop(piece, target);
    ShowState();
    if (!focusAfter) return;
    ElementBox* focus = nullptr;
    // The box at the exact target is preferred. A slot 0 target names a whole box, so this lookup
    // can miss; then any box showing the element is used, and last the first piece, so that the
    // keyboard user keeps a focus on the board.
    if (ElementBox* atTarget = ElementBoxAt(target.box, target.slot); atTarget && atTarget->Piece().element == piece.element)
        focus = atTarget;
    if (focus == nullptr) focus = ElementBoxOf(piece.element);
    if (focus == nullptr && !pieces_.isEmpty()) focus = pieces_.first();
    if (focus) focus->setFocus(Qt::TabFocusReason);
}

void SlotBoardForm::LayOutTextAndReference(const QByteArray& instructions, const QByteArray& text,
                                           const QByteArray& referencePicture) {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(instructions.isEmpty() ? text : instructions);

    // The panel is hidden while it is filled: children added to a hidden parent appear with it, so
    // neither the view nor the label needs its own show().
    pnlReferencia_->hide();
    bool shown = false;
    const QImage picture = Picture(referencePicture);
    if (!picture.isNull()) {
        const LayoutBlock block = PlaceByBlock(pnlReferencia_, "pnlReferencia");
        auto* view = new PictureView(pnlReferencia_);
        view->setObjectName(QStringLiteral("ImgReferencia"));
        view->setGeometry(0, 0, block.w, block.h);
        view->SetPicture(picture);
        shown = true;
    }
    if (!instructions.isEmpty() && !text.isEmpty()) {
        // The panel is placed again because this branch also runs without a picture. When both are
        // present, the label is created later and so lies over the picture.
        const LayoutBlock block = PlaceByBlock(pnlReferencia_, "pnlReferencia");
        auto* label = new HtmlLabel(pnlReferencia_);
        label->setObjectName(QStringLiteral("TextoReferencia"));
        label->setGeometry(0, 0, block.w, block.h);
        label->setFont(pnlReferencia_->font());
        label->SetTextColor(ColorToQColor(block.fontColor));
        label->SetMarkup(text);
        shown = true;
    }
    if (shown) pnlReferencia_->show();
}

}  // namespace veldan
