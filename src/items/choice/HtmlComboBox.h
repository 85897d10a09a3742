#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

#include "items/LazyPopupComboBox.h"

namespace veldan {

// A drop-down list whose entries are item mark-up (Windows-1252 HTML): the closed box and the open
// list draw each entry as rich text. The box is painted flat in two colours that the owner sets
// (the fill and the text), with a focus frame while it has the keyboard focus. Entries keep their
// plain text as the item text, so typing a letter and screen readers find them.
class HtmlComboBox : public LazyPopupComboBox {
    Q_OBJECT
public:
    explicit HtmlComboBox(QWidget* parent = nullptr);

    // Replaces the entries; nothing is selected afterwards.
    void SetEntries(const QList<QByteArray>& markups);
    QByteArray EntryMarkup(int index) const;
    // The colours of the closed box and of the open list.
    void SetColors(const QColor& fill, const QColor& text);
    const QColor& FillColor() const { return fill_; }
    const QColor& TextColor() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void PreparePopup() override;

private:
    void ColorPopup();

    QColor fill_;
    QColor text_;
};

}  // namespace veldan
