/*
 * Builds a skinned panel that also holds two inner skin frames and a scrollable picture. Skin
 * calls are passed straight to skin_, while SetPicture fills the label inside the scroll area. The
 * scroll area starts hidden, and SetPicture does not show it.
 */
#include "skin/MultipleSkinFrame.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

#include "skin/SkinColor.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

MultipleSkinFrame::MultipleSkinFrame(QWidget* parent)
    : QWidget(parent),
      skin_(new SkinForm(this)),
      sub1_(new SkinFrame(this)),
      sub2_(new SkinFrame(this)),
      scrollBox_(new QScrollArea(this)),
      image1_(new QLabel)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorFromNumber(SkinFrame::kBackgroundColor));
    setPalette(colours);
    setAutoFillBackground(true);
    skin_->SetEasyMove(true);

    sub1_->setObjectName(QStringLiteral("SubSkinFrame1"));
    sub2_->setObjectName(QStringLiteral("SubSkinFrame2"));
    scrollBox_->setObjectName(QStringLiteral("ScrollBox1"));
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setPalette(colours);
    scrollBox_->setAutoFillBackground(true);
    // The label keeps its own size instead of being fitted to the view; that is what lets a large
    // picture scroll.
    scrollBox_->setWidgetResizable(false);
    // The viewport is a widget of its own that covers the inside of the scroll area, so it gets
    // the background colour too.
    scrollBox_->viewport()->setPalette(colours);
    scrollBox_->viewport()->setAutoFillBackground(true);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label was created without a parent; the scroll area takes ownership of it here.
    scrollBox_->setWidget(image1_);
    scrollBox_->hide();
}

MultipleSkinFrame::~MultipleSkinFrame()
{
    delete skin_;
}

void MultipleSkinFrame::LoadSkin(const QString& fileName)
{
    skin_->LoadSkin(fileName);
}

void MultipleSkinFrame::SetValidButtons(const QStringList& ids)
{
    skin_->SetValidButtons(ids);
}

void MultipleSkinFrame::SetAreaText(const QString& id, int which, const QString& text)
{
    skin_->SetAreaText(id, which, text);
}

quint32 MultipleSkinFrame::SkinTolerance() const
{
    return skin_->Tolerance();
}

void MultipleSkinFrame::SetSkinTolerance(quint32 tolerance)
{
    skin_->SetTolerance(tolerance);
}

void MultipleSkinFrame::SetPicture(const QPixmap& picture)
{
    image1_->setPixmap(picture);
    // Needed because the scroll area does not resize the label: without it a new picture would be
    // cut off or leave empty scroll space. A null pixmap shrinks the label to 0 by 0.
    image1_->resize(picture.size());
}

}  // namespace veldan
