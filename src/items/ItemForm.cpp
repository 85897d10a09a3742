/*
 * Builds the screen parts that item forms share and takes a form through one item. The constructor
 * takes over the model and creates the common widgets once. Load then empties them, has the model
 * parse the stream, and runs the layout hooks before ShowState paints the result. Layout values
 * are read from the model's document, while pictures and texts come from files under the model's
 * place, so SetPlace has to precede Load. Saving and grading go straight to the model.
 */
#include "items/ItemForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "data/MediaCipher.h"
#include "base/Errors.h"
#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/MediaPath.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"

namespace veldan {
namespace {

// The 22 by 22 "type of answer" icon of the header strip: a white pencil mark on a round badge.
// Drawn once and shared by every form.
QPixmap AnswerTypeIcon() {
    // The cache may drop the pixmap to stay within its size limit; the next form then simply draws
    // it again.
    static const QString kCacheKey = QStringLiteral("veldan-answer-type-icon");
    QPixmap icon;
    if (QPixmapCache::find(kCacheKey, &icon)) return icon;
    icon = QPixmap(22, 22);
    // A new QPixmap has undefined pixels, so the corners outside the badge must be cleared.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 1.5));
    painter.setBrush(QColor(0x2E, 0x7D, 0xC8));
    // The 1.5 wide pen reaches 0.75 beyond the rectangle, so the ring spans 0.75 to 21.25 and fits
    // inside the 22 pixels.
    painter.drawEllipse(QRectF(1.5, 1.5, 19, 19));
    QPainterPath check;
    check.moveTo(6.5, 11.5);
    check.lineTo(9.5, 14.5);
    check.lineTo(15.5, 7.5);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(check);
    // Painting must be finished before the pixmap is copied into the cache, because the copies
    // share their data.
    painter.end();
    QPixmapCache::insert(kCacheKey, icon);
    return icon;
}

}  // namespace

// An empty name or a size of 0 or less keeps the base font's value, whereas bold, italic and
// underline are overwritten in either direction. A block with no name and size 12 over an 8 point
// base gives the base family at 12 points.
QFont BlockFont(const LayoutBlock& block, const QFont& base) {
    QFont font(base);
    if (!block.fontName.isEmpty()) font.setFamily(DecodeCp1252(block.fontName));
    if (block.fontSize > 0) font.setPointSize(block.fontSize);
    font.setBold(block.fontBold);
    font.setItalic(block.fontItalic);
    font.setUnderline(block.fontUnderline);
    return font;
}

// The model must not be null, since the body asks it for its type. The layout hooks are not called
// here, because the derived form does not exist yet.
ItemForm::ItemForm(std::unique_ptr<ItemModel> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("ItemForm%1").arg(model_->Type()));
    QPalette background = palette();
    background.setColor(QPalette::Window, ColorToQColor(kBackgroundColor));
    setPalette(background);
    // Without this, a child widget would not paint its palette's Window colour.
    setAutoFillBackground(true);
    resize(kDesignWidth, kDesignHeight);
    BuildCommonScreen();
}

ItemForm::~ItemForm() = default;

void ItemForm::BuildCommonScreen() {
    imgBack_ = new PictureView(this);
    imgBack_->setObjectName(QStringLiteral("imgBack"));

    // The header strip uses the small type of the exam's own screens.
    QFont headerFont = font();
    headerFont.setPointSize(8);

    lblEncabezado_ = new HtmlLabel(this);
    lblEncabezado_->setFont(headerFont);
    lblEncabezado_->SetWordWrap(false);
    lblEncabezado_->setObjectName(QStringLiteral("lblEncabezado"));
    lblEncabezado_->setGeometry(16, 8, 449, 17);
    lblEncabezado_->SetTextColor(Qt::white);

    lblHeader2_ = new HtmlLabel(this);
    lblHeader2_->setFont(headerFont);
    lblHeader2_->SetWordWrap(false);
    lblHeader2_->setObjectName(QStringLiteral("lblHeader2"));
    lblHeader2_->setGeometry(480, 8, 104, 17);
    lblHeader2_->SetMarkup(" <font color=\"#FFFFFF\">Tipo de respuesta</font> ");

    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName(QStringLiteral("imgIcono"));
    imgIcon_->setGeometry(584, 4, 22, 22);
    imgIcon_->setPixmap(AnswerTypeIcon());
}

void ItemForm::Load(const MemoryStream& stream) {
    // A form shows item after item (the shell keeps it for the next item of its type): a list
    // the candidate left open must not show the next item's entries.
    for (QComboBox* list : findChildren<QComboBox*>()) list->hidePopup();
    // Emptying comes before the model's load, so a document that fails to parse leaves a blank
    // form instead of the previous item.
    ClearItem();
    imgBack_->SetPicture({});
    imgBack_->setGeometry(0, 0, 0, 0);
    lblEncabezado_->SetMarkup({});
    model_->Load(stream);
    if (!model_->HasDocument()) return;
    try {
        LayOutCommon();
        LayOutItem();
    } catch (...) {
        // Layout may have failed halfway through creating controls. Only the type's own controls
        // are taken down; the model keeps its loaded document.
        ClearItem();
        throw;
    }
    ShowState();
    // Screen readers: the form reads as its heading, with what the type asks of the candidate.
    setAccessibleName(lblEncabezado_->PlainText().simplified());
    setAccessibleDescription(AccessibleTask());
}

void ItemForm::LayOutCommon() {
    QImage background;
    // On failure the picture stays empty, as Load left it, and layout goes on.
    if (LoadPlacePicture(ReadText("pantalla/ImgBack/imagen", Document()), background))
        imgBack_->SetPicture(background);
    lblEncabezado_->SetMarkup(ReadText("identificacion/encabezado", Document()));
    PlaceByBlock(imgBack_, "ImgBack", false);
    // Keeps the background beneath its sibling widgets, which it would otherwise cover.
    imgBack_->lower();
}

void ItemForm::SaveAnswer(MemoryStream& stream) { model_->SaveAnswer(stream); }

void ItemForm::Grade(QByteArray& text) {
    // If grading throws, the caller is left with an empty text, not an earlier record.
    text.clear();
    text = model_->Grade();
}

LayoutBlock ItemForm::PlaceByBlock(QWidget* widget, const QByteArray& blockName, bool withFont) {
    const LayoutBlock block = ReadLayoutBlock(Document(), blockName);
    widget->setGeometry(block.bounds());
    if (withFont) {
        // The widget's current font is the base, so it supplies whatever name or size the block
        // leaves out.
        widget->setFont(BlockFont(block, widget->font()));
        const QColor color = ColorToQColor(block.fontColor);
        if (auto* label = qobject_cast<HtmlLabel*>(widget)) label->SetTextColor(color);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::Text, color);
        widget->setPalette(palette);
    }
    return block;
}

bool ItemForm::LoadPlacePicture(const QByteArray& name, QImage& target) const {
    const QString path = ExistingMediaPath(Place(), name);
    if (path.isEmpty()) return false;
    try {
        return LoadPictureFile(target, path, true);
    } catch (const Error&) {
        return false;  // vanished or unreadable since the check: treated like a missing file
    }
}

QByteArray ItemForm::LoadPlaceText(const QByteArray& name) const {
    const QString path = ExistingMediaPath(Place(), name);
    if (path.isEmpty()) return {};
    try {
        // An empty file and an unreadable one look the same to the caller.
        return LoadTextFile(path, true);
    } catch (const Error&) {
        return {};
    }
}

}  // namespace veldan
