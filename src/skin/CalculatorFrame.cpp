/*
 * Connects a skin with clickable areas to the calculator engine and shows the engine's display
 * text in a read-only field. A mouse release on the skin arrives as a key ID in PressKey, which
 * runs the engine, refreshes the field and then reports a message if there is one. The engine
 * sends no notice of changes, so whatever alters its display has to be followed by ShowDisplay.
 */
#include "skin/CalculatorFrame.h"

#include <QLineEdit>
#include <QMessageBox>

#include "skin/SkinColor.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {
namespace {

constexpr quint32 kDisplayColor = 6118749;  // $5D5D5D

QLineEdit* MakeDisplay(QWidget* parent, const QString& name)
{
    auto* display = new QLineEdit(parent);
    display->setObjectName(name);
    display->setGeometry(19, 24, 194, 33);
    display->setFrame(false);
    display->setReadOnly(true);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The display only shows; keys typed by the candidate belong to the open item.
    display->setFocusPolicy(Qt::NoFocus);
    display->setContextMenuPolicy(Qt::NoContextMenu);
    QFont font(QStringLiteral("Arial Narrow"));
    // A size in pixels, not points, keeps the digits in proportion to the fixed field whatever the
    // screen resolution.
    font.setPixelSize(21);
    display->setFont(font);
    QPalette colours = display->palette();
    colours.setColor(QPalette::Base, ColorFromNumber(kDisplayColor));
    colours.setColor(QPalette::Text, Qt::white);
    display->setPalette(colours);
    // A style sheet on the exam window would otherwise replace the display's colours.
    display->setStyleSheet(QStringLiteral("QLineEdit { background: #5D5D5D; color: white; border: none; }"));
    return display;
}

}  // namespace

CalculatorFrame::CalculatorFrame(QWidget* parent)
    : QWidget(parent), skin_(new SkinForm(this))
{
    resize(231, 286);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorFromNumber(SkinFrame::kBackgroundColor));
    setPalette(colours);
    setAutoFillBackground(true);
    skin_->SetEasyMove(true);
    eDisplay_ = MakeDisplay(this, QStringLiteral("eDisplay"));
    eDisplayOld_ = MakeDisplay(this, QStringLiteral("eDisplayOld"));
    eDisplayOld_->hide();
    eDisplay_->raise();
    connect(skin_, &SkinForm::OnMouseUpNotify, this,
            [this](const QString& id, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { PressKey(id); });
    // The window title is read when the message appears, not now. exec() holds PressKey until the
    // box is closed.
    messageHandler_ = [this](const QString& message) {
        QMessageBox box(QMessageBox::NoIcon, window()->windowTitle(), message, QMessageBox::Ok, this);
        box.exec();
    };
    ShowDisplay();
}

// Deletes the skin while engine_ and messageHandler_, which its signal leads to, still exist. A
// deleted QObject leaves its parent's list of children, so Qt does not delete it a second time.
CalculatorFrame::~CalculatorFrame()
{
    delete skin_;
}

void CalculatorFrame::LoadSkin(const QString& fileName)
{
    skin_->LoadSkin(fileName);
    // Puts the field back on top of its sibling widgets after the skin has changed.
    eDisplay_->raise();
}

void CalculatorFrame::SetValidButtons(const QStringList& ids)
{
    skin_->SetValidButtons(ids);
}

const QStringList& CalculatorFrame::ValidButtons() const
{
    return skin_->ValidButtons();
}

quint32 CalculatorFrame::SkinTolerance() const
{
    return skin_->Tolerance();
}

void CalculatorFrame::SetSkinTolerance(quint32 tolerance)
{
    skin_->SetTolerance(tolerance);
}

void CalculatorFrame::PressKey(const QString& id)
{
    if (!engine_.PressKey(id))
        return;
    // The field is refreshed before the handler runs, so after 8 / 0 = the kept result 8 is
    // already visible behind the message. An empty handler is allowed and drops the message.
    ShowDisplay();
    if (!engine_.Message().isEmpty() && messageHandler_)
        messageHandler_(engine_.Message());
}

// Goes straight to the engine, so unlike the C key it adds no "OPERADOR_C" to the usage log.
void CalculatorFrame::ResetCalculator()
{
    engine_.Reset();
    ShowDisplay();
}

void CalculatorFrame::ShowDisplay()
{
    eDisplay_->setText(QString::fromLatin1(engine_.Display()));
}

}  // namespace veldan
