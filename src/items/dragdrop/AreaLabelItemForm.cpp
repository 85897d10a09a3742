/*
 * Builds the controls of the label item, moves them as the candidate places options, and keeps
 * them in step with the model. LayOutItem reads the geometry and makes the grid tiles; ShowState,
 * which needs those tiles, puts the placements the model holds on the picture. Mouse and keyboard
 * moves both end either in DropOnArea or in TakeBack followed by HidePlacement, so the model
 * changes first and the controls follow. Options count from 1 and areas from 0, and options_ holds
 * option n at index n - 1.
 */
#include "items/dragdrop/AreaLabelItemForm.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <limits>

#include "base/Errors.h"
#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/MediaPath.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaDragTile.h"
#include "items/dragdrop/AreaPicture.h"
#include "items/dragdrop/AreaPointerDrag.h"
#include "items/dragdrop/LeaderLayout.h"

namespace veldan {
namespace {

// The colour of empty option boxes when the document names none.
constexpr int kDefaultEmptyBoxColor = 0x404040;
// The arrow is drawn on a 16-pixel square but shown on a 10-pixel tile, so the tile scales it
// down.
constexpr int kArrowSide = 16;
constexpr int kArrowMarkerSide = 10;
// Room left and right of a raised caption's text.
constexpr int kCaptionPadding = 16;
// Where the option grid lies is outside data: positions stay far inside the int range.
constexpr qint64 kCoordinateLimit = 1 << 24;

// Callers compute in 64 bits and clamp here before narrowing to int. The limit of 16777216 leaves
// room for later sums of positions and sizes.
int Coordinate(qint64 value) { return int(qBound(-kCoordinateLimit, value, kCoordinateLimit)); }

// The arrow marker: a downward arrowhead with a 2-pixel shaft in the line colour.
QImage ArrowPicture(const QColor& color) {
    QImage picture(kArrowSide, kArrowSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the arrow is drawn.
    picture.fill(Qt::transparent);
    const int w = kArrowSide;
    const int h = kArrowSide;
    // With a side of 16 the head runs from (0,6) and (16,6) down to the tip at (8,16), and the
    // shaft spans x 7 to 9 from y 0 to 6. Head and shaft form one outline that passes through
    // (0,6) twice.
    const QPolygon outline({QPoint(0, h - 10), QPoint(w, h - 10), QPoint(w / 2, h), QPoint(0, h - 10),
                            QPoint(w / 2 - 1, h - 10), QPoint(w / 2 - 1, 0), QPoint(w / 2 + 1, 0),
                            QPoint(w / 2 + 1, h - 10)});
    QPainter painter(&picture);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(outline, Qt::OddEvenFill);
    return picture;
}

}  // namespace

// The model is created here and handed to the base, which owns it; model_ is the same object under
// its concrete type. The widgets made below are children of the form, so Qt deletes them with it.
AreaLabelItemForm::AreaLabelItemForm(QWidget* parent)
    : ItemForm(std::make_unique<AreaLabelItemModel>(), parent),
      model_(static_cast<AreaLabelItemModel*>(&MutableModel())) {
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    pnlTitulo_ = new HtmlLabel(this);
    pnlTitulo_->setObjectName(QStringLiteral("pnlTitulo"));
    picture_ = new AreaPicture(this);
    picture_->setAccessibleName(QStringLiteral("Imagen con \u00E1reas"));
    picture_->SetHomeName(QStringLiteral("Panel de etiquetas"));
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("pnlOpciones"));
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    pictureError_ = NewPictureErrorLabel(this);
    drag_ = new AreaPointerDrag(this);
    drag_->SetOverHandler([this](const QPoint& position) { return DragOver(position); });
    connect(drag_, &AreaPointerDrag::dropped, this, &AreaLabelItemForm::MouseDrop);
    connect(picture_, &AreaPicture::targetChosen, this, &AreaLabelItemForm::KeyboardDrop);
    connect(picture_, &AreaPicture::targetChoiceCancelled, this, [this] {
        // Escape leaves the focus on the picture: it goes back to the option. A click elsewhere
        // took the focus away already.
        EndKeyboardCarry(picture_->hasFocus());
    });
    // The frame marks the panel as the current keyboard target. It needs a carried option, and
    // EndKeyboardCarry takes it away again.
    connect(picture_, &AreaPicture::keyboardTargetChanged, this, [this](int target) {
        panel_->setFrameStyle(target == AreaPicture::kHomeTarget && carried_ != 0 ? QFrame::Box : QFrame::NoFrame);
    });
}

AreaLabelItemForm::~AreaLabelItemForm() = default;

AreaDragTile* AreaLabelItemForm::OptionPicture(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).picture : nullptr;
}
AreaDragTile* AreaLabelItemForm::OptionCaption(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).caption : nullptr;
}
// A non-null marker does not mean the option is placed: after a take-back the marker stays,
// hidden, until the next placement replaces it. Ask the model for the placement.
AreaDragTile* AreaLabelItemForm::Marker(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).marker : nullptr;
}
AreaDragTile* AreaLabelItemForm::RaisedCaption(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).raised : nullptr;
}
AreaDragTile* AreaLabelItemForm::Icon(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).icon : nullptr;
}
QWidget* AreaLabelItemForm::Line(int option) const {
    return option >= 1 && option <= options_.size() ? options_.at(option - 1).line : nullptr;
}

// The mouse drag and the keyboard carry end before the tiles are deleted, since EndKeyboardCarry
// looks the carried tiles up in options_ and calls them. It also sets carried_ to 0, so a cancel
// signal arriving after that finds no option to act on.
void AreaLabelItemForm::ClearItem() {
    drag_->Cancel();
    EndKeyboardCarry(false);
    picture_->StopChoosingTarget();
    // These widgets are deleted one by one because their parents, the panel and the form, live on
    // for the next item. Controls that were not made are null, and deleting null does nothing.
    for (const OptionControls& controls : options_) {
        for (QWidget* widget : {controls.box, static_cast<QWidget*>(controls.picture), static_cast<QWidget*>(controls.caption),
                                static_cast<QWidget*>(controls.marker), static_cast<QWidget*>(controls.raised),
                                static_cast<QWidget*>(controls.icon), controls.line})
            delete widget;
    }
    options_.clear();
    picture_->SetAreas({});
    picture_->SetPicture({});
    pictureError_->hide();
    pnlTexto_->SetMarkup({});
    pnlTitulo_->SetMarkup({});
    panel_->setFrameStyle(QFrame::NoFrame);
}

// The order matters. ReadGrid fills the grid, fonts and colours, and LayOutTexts the empty-box
// colour, all of which BuildOption uses. Options are built in ascending order because BuildOption
// appends to options_ and the index must match the option number.
void AreaLabelItemForm::LayOutItem() {
    LayOutPicture();
    ReadGrid();
    LayOutTexts();
    picture_->move(ReadInt("pantalla/pnlImagen/x", Document()), ReadInt("pantalla/pnlImagen/y", Document()));
    pictureError_->move(picture_->pos());
    for (int option = 1; option <= model_->OptionCount(); ++option) BuildOption(option);
    UpdateTabOrder();
}

void AreaLabelItemForm::LayOutPicture() {
    // The areas are set before the picture because the fallback below asks the picture widget for
    // their extent.
    picture_->SetAreas(model_->Polygons());
    QImage picture;
    if (LoadPlacePicture(model_->PictureName(), picture)) {
        picture_->SetPicture(OpaquePicture(picture));
        return;
    }
    // Without its picture the item stays usable: the areas are outlined where they lie.
    picture_->SetPicture({}, picture_->AreasExtent());
    // The error label appears only when a media path exists for the name but the picture did not
    // load. With no such path the outlined areas stand alone.
    if (!ExistingMediaPath(Place(), model_->PictureName()).isEmpty()) {
        pictureError_->show();
        pictureError_->raise();
    }
}

void AreaLabelItemForm::ReadGrid() {
    const auto read = [this](const char* key) { return ReadInt(QByteArray("pantalla/pnlOpciones/") + key, Document()); };
    panel_->setGeometry(read("x"), read("y"), read("Ancho"), read("Largo"));
    grid_.columns = read("columnas");
    grid_.cellWidth = read("OpcionAncho");
    grid_.cellHeight = read("OpcionLargo");
    grid_.gapH = read("EspaciadoH");
    grid_.gapV = read("EspaciadoV");
    grid_.boxWidth = read("AnchoImg");
    grid_.boxHeight = read("LargoImg");
    // BoxRect divides by the column count, so a value below 1 must stop the layout here. Without
    // options BoxRect is not called, and the value does not matter.
    if (grid_.columns < 1 && model_->OptionCount() > 0)
        throw FormatError("item document: pantalla/pnlOpciones/columnas must be at least 1");
    const LayoutBlock block = ReadLayoutBlock(Document(), "pnlOpciones");
    optionFont_ = BlockFont(block, font());
    optionColor_ = ColorToQColor(block.fontColor);
    lineColor_ = ColorToQColor(ColorFromText(ReadText("pantalla/pnlOpciones/ColorLinea", Document())));
    // The arrow takes the line colour, so it is drawn after lineColor_ is set. All arrow markers
    // of the item then share this one image.
    arrow_ = ArrowPicture(lineColor_);
}

void AreaLabelItemForm::LayOutTexts() {
    // A broken title block is ignored: the item goes on without its title.
    try {
        PlaceByBlock(pnlTitulo_, "pnlTitulo");
        pnlTitulo_->SetMarkup(model_->OptionsTitle());
    } catch (const FormatError&) {
        pnlTitulo_->SetMarkup({});
    }
    // Only the title is optional: an exception from the instructions block is not caught here and
    // ends the layout.
    PlaceByBlock(pnlTexto_, "pnlTexto");
    pnlTexto_->SetMarkup(model_->Instructions());
    const QByteArray emptyColor = ReadText("pantalla/pnlOpciones/ColorVacio", Document());
    emptyBoxColor_ = ColorToQColor(emptyColor.isEmpty() ? kDefaultEmptyBoxColor : ColorFromText(emptyColor));
}

// Options fill the grid row by row. With 3 columns, cells of 100 by 60 and gaps of 10 and 5,
// option 5 is in row 1, column 1, and its box starts at (110,65). The result is in panel
// coordinates and has the size of the box, not of the cell.
QRect AreaLabelItemForm::BoxRect(int option) const {
    const int row = (option - 1) / grid_.columns;
    const int column = (option - 1) % grid_.columns;
    return QRect(Coordinate(qint64(column) * (qint64(grid_.cellWidth) + grid_.gapH)),
                 Coordinate(qint64(row) * (qint64(grid_.cellHeight) + grid_.gapV)), grid_.boxWidth, grid_.boxHeight);
}

QString AreaLabelItemForm::Title(int option) const { return DecodeCp1252(model_->OptionArea(option).title); }

void AreaLabelItemForm::BuildOption(int option) {
    const AreaLabelItemModel::Area& area = model_->OptionArea(option);
    const auto switches = model_->Switches();
    const QRect box = BoxRect(option);
    OptionControls controls;

    // The box is made before the picture tile, so it lies beneath it. It is not hidden when the
    // option is placed, and so remains as the empty slot.
    controls.box = new QWidget(panel_);
    controls.box->setObjectName(QStringLiteral("Caja%1").arg(option));
    controls.box->setAttribute(Qt::WA_TransparentForMouseEvents);
    controls.box->setAutoFillBackground(true);
    QPalette boxPalette = controls.box->palette();
    boxPalette.setColor(QPalette::Window, emptyBoxColor_);
    controls.box->setPalette(boxPalette);
    controls.box->setGeometry(box);
    controls.box->show();

    controls.picture = new AreaDragTile(option, panel_);
    controls.picture->setObjectName(QStringLiteral("opc%1").arg(option));
    controls.picture->setGeometry(box);
    controls.picture->setToolTip(Title(option));
    controls.picture->SetFocusable(true);
    QImage picture;
    if (LoadPlacePicture(area.picture, picture)) controls.picture->SetPicture(picture);
    controls.picture->show();

    controls.caption = new AreaDragTile(option, panel_);
    controls.caption->setObjectName(QStringLiteral("lblOp%1").arg(option));
    // The caption starts 5 pixels right of the box and takes the rest of the cell: a cell of 100
    // with a box of 40 leaves a caption 55 wide.
    controls.caption->setGeometry(Coordinate(qint64(box.left()) + grid_.boxWidth + 5), box.top(),
                                  Coordinate(qint64(grid_.cellWidth) - grid_.boxWidth - 5), grid_.cellHeight);
    controls.caption->setFont(optionFont_);
    controls.caption->SetCaptionColor(optionColor_);
    controls.caption->SetCaption(Title(option));
    controls.caption->setVisible(!switches.hideCaptions);

    // Both tiles carry the option number as their tag, so the handlers need not know which of the
    // two was used.
    for (AreaDragTile* tile : {controls.picture, controls.caption}) {
        connect(tile, &AreaDragTile::dragRequested, this, &AreaLabelItemForm::StartMouseDrag);
        connect(tile, &AreaDragTile::pickUpRequested, this, &AreaLabelItemForm::KeyboardPickUp);
    }
    // The controls must be in options_ before UpdateAccessibleNames runs, because it looks them up
    // there.
    options_.append(controls);
    UpdateAccessibleNames(option);
}

QImage AreaLabelItemForm::MarkerImage(int option) const {
    QImage picture;
    LoadPlacePicture(model_->OptionArea(option).markerPicture, picture);
    return picture;
}

// The area centre is in picture pixels while the marker is a child of the form, so the picture's
// position is added. With the picture at x 100, a centre at 50 and a marker 10 wide, the marker
// goes to x 145. The marker must already exist and have its final size.
void AreaLabelItemForm::CentreMarker(int option, int area) {
    AreaDragTile* marker = options_.at(option - 1).marker;
    const QPoint centre = model_->AreaAtIndex(area).centre;
    marker->move(Coordinate(qint64(picture_->x()) + centre.x() - marker->width() / 2),
                 Coordinate(qint64(picture_->y()) + centre.y() - marker->height() / 2));
}

// Makes the controls that show an option on the picture and hides its grid tiles. The caller has
// already recorded the placement in the model, which UpdateAccessibleNames reads at the end.
void AreaLabelItemForm::FirstPlacement(int option, int area) {
    OptionControls& controls = options_[option - 1];
    const auto switches = model_->Switches();

    // A fresh marker, caption and icon each time; the leader line is made once and reused.
    for (QWidget* old : {static_cast<QWidget*>(controls.marker), static_cast<QWidget*>(controls.raised),
                         static_cast<QWidget*>(controls.icon)})
        if (old != nullptr) old->deleteLater();
    // The caption and the icon are made only under some settings, so their pointers are reset
    // here; otherwise they could go on pointing at widgets about to be deleted. The marker pointer
    // is always replaced below.
    controls.raised = nullptr;
    controls.icon = nullptr;

    controls.marker = new AreaDragTile(option, this);
    controls.marker->setObjectName(QStringLiteral("ImgMarca%1").arg(option));
    if (switches.arrowMarkers) {
        controls.marker->resize(kArrowMarkerSide, kArrowMarkerSide);
        controls.marker->SetPicture(arrow_);
    } else {
        // The box size comes from the document and may be negative, so it is held at 0 or more.
        controls.marker->resize(qMax(grid_.boxWidth, 0), qMax(grid_.boxHeight, 0));
        controls.marker->SetPicture(MarkerImage(option));
    }
    // The marker takes over keyboard access from the picture tile, which is hidden below and
    // cannot be reached then.
    controls.marker->SetFocusable(true);
    connect(controls.marker, &AreaDragTile::dragRequested, this, &AreaLabelItemForm::StartMouseDrag);
    connect(controls.marker, &AreaDragTile::pickUpRequested, this, &AreaLabelItemForm::KeyboardPickUp);
    CentreMarker(option, area);
    controls.marker->show();
    controls.marker->raise();

    if (!switches.hideCaptions) {
        controls.raised = new AreaDragTile(option, this);
        controls.raised->setObjectName(QStringLiteral("lblMOp%1").arg(option));
        // A press on the raised caption goes to whatever lies beneath it, so the caption itself
        // cannot start a drag.
        controls.raised->setAttribute(Qt::WA_TransparentForMouseEvents);
        controls.raised->setFont(optionFont_);
        controls.raised->SetCaptionColor(optionColor_);
        controls.raised->SetCaption(Title(option), Qt::AlignCenter);
        // The padding of 16 is shared by both sides of the centred text: a text 60 pixels wide
        // gets a caption of 76, with 8 free on each side.
        controls.raised->resize(QFontMetrics(optionFont_).horizontalAdvance(Title(option)) + kCaptionPadding,
                                qMax(grid_.boxHeight, 0));
        controls.raised->show();
        controls.raised->raise();
    }
    if (model_->ShowsIcons()) {
        controls.icon = new AreaDragTile(option, this);
        controls.icon->setObjectName(QStringLiteral("ImgIcon%1").arg(option));
        controls.icon->resize(qMax(grid_.boxWidth, 0), qMax(grid_.boxHeight, 0));
        controls.icon->SetPicture(MarkerImage(option));
        connect(controls.icon, &AreaDragTile::dragRequested, this, &AreaLabelItemForm::StartMouseDrag);
        controls.icon->show();
        controls.icon->raise();
    }
    // The leader comes after the marker has its place and the label its size, because both go into
    // the calculation.
    PlaceLeader(option);
    controls.picture->hide();
    controls.caption->hide();
    UpdateTabOrder();
    UpdateAccessibleNames(option);
}

// Collects what a label should be laid out against. These controls are all children of the form,
// so the rectangles share one coordinate system with the marker geometry used in PlaceLeader.
QList<QRect> AreaLabelItemForm::OtherRects(int option) const {
    // Controls of options taken back still exist, hidden, and still count.
    QList<QRect> rects;
    for (int other = 1; other <= options_.size(); ++other) {
        if (other == option) continue;
        const OptionControls& controls = options_.at(other - 1);
        if (controls.raised != nullptr) rects << controls.raised->geometry();
        if (controls.marker != nullptr) rects << controls.marker->geometry();
        if (controls.icon != nullptr) rects << controls.icon->geometry();
    }
    return rects;
}

void AreaLabelItemForm::PlaceLeader(int option) {
    OptionControls& controls = options_[option - 1];
    // The raised caption is what the line leads to when there is one; the icon takes that role
    // only without a caption.
    QWidget* label = controls.raised != nullptr ? static_cast<QWidget*>(controls.raised) : controls.icon;
    if (label == nullptr) return;  // no caption and no icon: no leader line either
    const bool thick = model_->Switches().arrowMarkers;
    const LeaderPlacement placement =
        RaiseLeader(controls.marker->geometry(), label->size(), OtherRects(option), thick ? 2 : 1);
    label->setGeometry(placement.label);
    // The line gets its colour once, when it is made. ClearItem deletes it, so the next item
    // starts with a new line in its own colour.
    if (controls.line == nullptr) {
        controls.line = new QWidget(this);
        controls.line->setObjectName(QStringLiteral("linea%1").arg(option));
        controls.line->setAttribute(Qt::WA_TransparentForMouseEvents);
        controls.line->setAutoFillBackground(true);
        QPalette palette = controls.line->palette();
        palette.setColor(QPalette::Window, lineColor_);
        controls.line->setPalette(palette);
    }
    controls.line->setGeometry(placement.line);
    controls.line->show();
    // Each raise puts a widget on top of its siblings, so the final order from below is line,
    // label, marker. The marker stays visible and can be grabbed where they overlap.
    controls.line->raise();
    label->raise();
    controls.marker->raise();
}

// Callers take the option back in the model first, as the accessible names follow the model. The
// controls are only hidden here; a later FirstPlacement replaces the marker, caption and icon and
// reuses the line.
void AreaLabelItemForm::HidePlacement(int option) {
    OptionControls& controls = options_[option - 1];
    for (QWidget* widget : {static_cast<QWidget*>(controls.marker), static_cast<QWidget*>(controls.raised),
                            static_cast<QWidget*>(controls.icon), controls.line})
        if (widget != nullptr) widget->hide();
    controls.picture->show();
    controls.caption->setVisible(!model_->Switches().hideCaptions);
    UpdateAccessibleNames(option);
}

void AreaLabelItemForm::ShowState() {
    for (int option = 1; option <= model_->OptionCount(); ++option)
        if (model_->IsPlaced(option)) FirstPlacement(option, model_->Placement(option));
}

// A point outside the areas changes nothing, so an option that was already placed keeps its area.
void AreaLabelItemForm::DropOnPicture(int option, const QPoint& point) {
    const int area = model_->AreaUnder(point);
    if (area >= 0) DropOnArea(option, area);
}

void AreaLabelItemForm::DropOnArea(int option, int area) {
    if (option < 1 || option > model_->OptionCount() || area < 0 || area >= model_->AreaCount()) return;
    // This has to be read before PlaceOnArea, after which the option always counts as placed. A
    // placed option already has its marker and label, which only need moving; an unplaced one
    // needs new controls.
    const bool wasPlaced = model_->IsPlaced(option);
    model_->PlaceOnArea(option, area);
    if (wasPlaced) {
        CentreMarker(option, area);
        PlaceLeader(option);
        UpdateAccessibleNames(option);
    } else {
        FirstPlacement(option, area);
    }
}

// The boxes are computed from the grid, so the slot of a placed option counts although its tiles
// are hidden. With a left edge at 110 and a width of 40, x from 110 to 150 is a hit. The loop does
// not stop at a hit, so the last matching option wins.
int AreaLabelItemForm::SlotAt(const QPoint& point) const {
    int slot = 0;
    for (int option = 1; option <= model_->OptionCount(); ++option) {
        const QRect box = BoxRect(option);
        // Both edges belong to the box.
        if (point.x() >= box.left() && point.x() <= qint64(box.left()) + grid_.boxWidth && point.y() >= box.top() &&
            point.y() <= qint64(box.top()) + grid_.boxHeight)
            slot = option;
    }
    return slot;
}

void AreaLabelItemForm::DropOnPanel(int option, const QPoint& point) {
    // The slot number is used only as a yes or no: a drop on another option's box also takes the
    // option back, and it returns to its own cell.
    if (option < 1 || option > model_->OptionCount() || SlotAt(point) == 0 || !model_->IsPlaced(option)) return;
    model_->TakeBack(option);
    HidePlacement(option);
}

// Chains picture 1, marker 1, picture 2, marker 2 and so on. Qt passes over hidden widgets, so an
// option keeps its turn whether it is in the panel or on the picture. A new marker is not in the
// chain yet, which is why FirstPlacement calls this.
void AreaLabelItemForm::UpdateTabOrder() {
    QWidget* previous = nullptr;
    for (const OptionControls& controls : options_) {
        for (QWidget* widget : {static_cast<QWidget*>(controls.picture), static_cast<QWidget*>(controls.marker)}) {
            if (widget == nullptr) continue;
            if (previous != nullptr) setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

void AreaLabelItemForm::UpdateAccessibleNames(int option) {
    const OptionControls& controls = options_.at(option - 1);
    const QString name = QStringLiteral("Etiqueta %1: %2").arg(option).arg(Title(option));
    controls.picture->setAccessibleName(name);
    controls.picture->setAccessibleDescription(QStringLiteral("En el panel de etiquetas"));
    // A hidden marker is left alone. Areas count from 0 in the model and from 1 for the candidate,
    // so placement 2 of 5 areas is read out as 3 of 5.
    if (controls.marker != nullptr && model_->IsPlaced(option)) {
        controls.marker->setAccessibleName(name);
        controls.marker->setAccessibleDescription(
            QStringLiteral("Colocada en el \u00E1rea %1 de %2").arg(model_->Placement(option) + 1).arg(model_->AreaCount()));
    }
}

void AreaLabelItemForm::StartMouseDrag(AreaDragTile* tile, const QPoint& position) {
    // A mouse drag replaces a keyboard carry, so that an option is not held in both ways at once.
    if (carried_ != 0) EndKeyboardCarry(false);
    // Going through global coordinates works for tiles in the panel and on the form alike. A press
    // at (4,6) on a tile at (110,65), in a panel at (20,300), becomes (134,371) on the form.
    drag_->Begin(tile->Tag(), tile->DragImage(), position, mapFromGlobal(tile->mapToGlobal(position)));
}

// Returns true anywhere over the picture, even between areas, but over the panel only on an option
// box. The picture is tested first, as in MouseDrop, so both agree where picture and panel
// overlap.
bool AreaLabelItemForm::DragOver(const QPoint& hostPosition) {
    if (picture_->geometry().contains(hostPosition)) {
        picture_->SetHighlightedArea(picture_->AreaAt(hostPosition - picture_->pos()));
        return true;
    }
    picture_->SetHighlightedArea(-1);
    return panel_->geometry().contains(hostPosition) && SlotAt(hostPosition - panel_->pos()) != 0;
}

void AreaLabelItemForm::MouseDrop(int option, const QPoint& hostPosition) {
    if (picture_->geometry().contains(hostPosition)) DropOnPicture(option, hostPosition - picture_->pos());
    else if (panel_->geometry().contains(hostPosition)) DropOnPanel(option, hostPosition - panel_->pos());
}

void AreaLabelItemForm::KeyboardPickUp(AreaDragTile* tile) {
    const int option = tile->Tag();
    if (option < 1 || option > model_->OptionCount() || model_->AreaCount() == 0) return;
    // carried_ is set before the choice starts because the handler for keyboard target changes
    // reads it. A placed option starts at its present area and may also go home; an unplaced one
    // starts at area 0.
    carried_ = option;
    tile->SetLifted(true);
    const int start = model_->IsPlaced(option) ? model_->Placement(option) : 0;
    picture_->StartChoosingTarget(start, model_->IsPlaced(option));
}

void AreaLabelItemForm::KeyboardDrop(int target) {
    // The number is copied first because EndKeyboardCarry resets carried_. It is 0 when the carry
    // has already ended, for instance through a mouse press, and then nothing is dropped.
    const int option = carried_;
    EndKeyboardCarry(false);
    if (option == 0) return;
    if (target == AreaPicture::kHomeTarget) {
        if (model_->IsPlaced(option)) {
            model_->TakeBack(option);
            HidePlacement(option);
        }
    } else {
        DropOnArea(option, target);
    }
    // Focus is set after the move, because the placement decides whether the marker or the picture
    // tile receives it.
    FocusOption(option);
}

void AreaLabelItemForm::EndKeyboardCarry(bool refocus) {
    const int option = carried_;
    carried_ = 0;
    panel_->setFrameStyle(QFrame::NoFrame);
    if (option == 0) return;
    // The option may have been picked up from either tile, so the lifted look is removed from
    // both.
    for (AreaDragTile* tile : {OptionPicture(option), Marker(option)})
        if (tile != nullptr) tile->SetLifted(false);
    if (refocus) FocusOption(option);
}

void AreaLabelItemForm::FocusOption(int option) {
    // Only one of the two tiles is on show, the marker for a placed option and the picture tile
    // otherwise, and a hidden widget would not get the focus.
    AreaDragTile* tile = model_->IsPlaced(option) ? Marker(option) : OptionPicture(option);
    if (tile != nullptr) tile->setFocus(Qt::OtherFocusReason);
}

}  // namespace veldan
