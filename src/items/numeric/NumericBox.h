#pragma once

#include <QColor>
#include <QLineEdit>

#include "items/numeric/NumericEntry.h"

namespace veldan {

// The numeric answer box of the item forms: a borderless line edit that edits and paints a
// NumericEntry (usually one that the item's model owns, so grading never needs the widget).
//
//   - Keystrokes, pastes and deletions go through NumericEntry::AcceptsEdit; a refused one
//     leaves the text as it was. An accepted one becomes the entry's typed text and `edited`
//     is emitted.
//   - With the focus the box shows the typed text; without it the entry's shown text. Taking
//     and losing the focus call the entry's Enter and Leave (which runs the exit rule when the
//     entry has one); `exited` follows a loss of the focus (not the one to the box's own context
//     menu), after which the box shows the shown text.
//   - Defaults: white text, centred, on the dark box colour 2697513; a light frame marks the
//     focus; accessible name "Respuesta".
// After changing the entry from outside (a restored answer, new settings), call ShowEntry.
class NumericBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDefaultBoxColor = 2697513;  // colour number, red in the low byte

    explicit NumericBox(QWidget* parent = nullptr);
    ~NumericBox() override;

    // The entry this box edits and shows; not owned, must outlive the box or be replaced.
    // nullptr goes back to the box's own entry.
    void SetEntry(NumericEntry* entry);
    NumericEntry& Entry() { return *entry_; }
    const NumericEntry& Entry() const { return *entry_; }

    // Repaints the entry's typed or shown text, as the focus asks.
    void ShowEntry();
    // The box colour (a colour number, red in the low byte) and the text colour.
    void SetBoxColor(int colorNumber);
    void SetTextColor(const QColor& color);

signals:
    void edited();
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TakeEdit(const QString& text);

    NumericEntry own_;
    NumericEntry* entry_ = &own_;
};

}  // namespace veldan
