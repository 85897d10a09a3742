#include "items/numeric/NumericBox.h"

#include <QFocusEvent>
#include <QPainter>
#include <QValidator>

#include "items/ColorUtils.h"

namespace veldan {
namespace {

// Lets an edit through only when the entry accepts it. The line edit asks with the text as it
// would be after the edit; the text before it is the entry's typed text, which the box keeps in
// step with every accepted edit.
class EntryValidator : public QValidator {
public:
    EntryValidator(const NumericEntry* const* entry, QObject* parent) : QValidator(parent), entry_(entry) {}

    State validate(QString& input, int& /*position*/) const override {
        const NumericEntry& entry = **entry_;
        // Only ASCII can be a number; anything else is refused before it is narrowed.
        for (const QChar c : input)
            if (c.unicode() > 0x7F) return Invalid;
        return entry.AcceptsEdit(entry.TypedText(), input.toLatin1()) ? Acceptable : Invalid;
    }

private:
    const NumericEntry* const* entry_;
};

const QColor kFocusMark(0x7D, 0xD3, 0xFC);

}  // namespace

NumericBox::NumericBox(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAccessibleName(QStringLiteral("Respuesta"));
    setFocusPolicy(Qt::StrongFocus);
    SetBoxColor(kDefaultBoxColor);
    SetTextColor(Qt::white);
    // The validator reads the entry through this box, so SetEntry needs no new validator.
    setValidator(new EntryValidator(&entry_, this));
    connect(this, &QLineEdit::textEdited, this, &NumericBox::TakeEdit);
}

NumericBox::~NumericBox() = default;

void NumericBox::SetEntry(NumericEntry* entry) {
    entry_ = entry ? entry : &own_;
    if (hasFocus()) entry_->Enter();
    ShowEntry();
}

void NumericBox::ShowEntry() {
    const QString text = QString::fromLatin1(entry_->DisplayText());
    if (text != this->text()) setText(text);
}

void NumericBox::SetBoxColor(int colorNumber) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ColorToQColor(colorNumber));
    setPalette(colors);
}

void NumericBox::SetTextColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

void NumericBox::TakeEdit(const QString& text) {
    const QByteArray typed = text.toLatin1();
    // Undo and redo bypass the validator; they may only bring back a number in progress.
    if (!entry_->IsNumberInProgress(typed)) {
        ShowEntry();
        return;
    }
    entry_->SetTypedText(typed);
    emit edited();
}

void NumericBox::focusInEvent(QFocusEvent* event) {
    // The typed text goes in first, so that Tab's select-all and a click's caret apply to it.
    entry_->Enter();
    ShowEntry();
    QLineEdit::focusInEvent(event);
}

void NumericBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own context menu (cut, copy, paste) keeps the candidate in the box.
    if (event->reason() == Qt::PopupFocusReason) return;
    entry_->Leave();
    emit exited();
    ShowEntry();
}

void NumericBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(kFocusMark, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace veldan
