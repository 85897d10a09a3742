/*
 * Builds a panel from one skin control and eight hidden child labels, and hands every skin call
 * straight to that control. The skin control is created first, so the picture and text labels,
 * once shown, lie above it.
 */
#include "skin/SkinFrame.h"

#include <QLabel>

#include "skin/SkinColor.h"
#include "skin/SkinForm.h"

namespace veldan {

SkinFrame::SkinFrame(QWidget* parent) : QWidget(parent), skin_(new SkinForm(this)), image1_(new QLabel(this))
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorFromNumber(kBackgroundColor));
    setPalette(colours);
    setAutoFillBackground(true);
    skin_->SetEasyMove(true);

    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->hide();
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(20);
    labelFont.setBold(true);
    // Index 0 becomes "Label1" and index 6 "Label7", matching Label(n), which reads entry n - 1.
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(labelFont);
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(text);
        label->hide();
        labels_[i] = label;
    }
}

SkinFrame::~SkinFrame()
{
    // Runs before the QWidget destructor deletes the remaining children, so the skin control goes
    // while its parent is still a complete widget.
    delete skin_;
}

void SkinFrame::LoadSkin(const QString& fileName)
{
    skin_->LoadSkin(fileName);
}

void SkinFrame::SetValidButtons(const QStringList& ids)
{
    skin_->SetValidButtons(ids);
}

const QStringList& SkinFrame::ValidButtons() const
{
    return skin_->ValidButtons();
}

quint32 SkinFrame::SkinTolerance() const
{
    return skin_->Tolerance();
}

void SkinFrame::SetSkinTolerance(quint32 tolerance)
{
    skin_->SetTolerance(tolerance);
}

}  // namespace veldan
