#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QColor>

#include "items/LazyPopupComboBox.h"

namespace veldan {

// A drop-down list whose items are item-text HTML ("m<SUP>2</SUP>"), drawn as rich text both in
// the closed box and in the open list. With no item chosen the box shows a prompt. The box is
// painted flat in its own background and text colours, with a light frame while it has the focus.
// Keyboard: the arrow keys choose the next or previous item, Space or Alt+Down opens the list.
class UnitList : public LazyPopupComboBox {
    Q_OBJECT
public:
    explicit UnitList(QWidget* parent = nullptr);

    // The items (Windows-1252 HTML); none is chosen afterwards.
    void SetUnits(const QByteArrayList& units);
    void SetPrompt(const QByteArray& prompt);
    void SetColors(const QColor& background, const QColor& text);
    QColor Background() const { return background_; }
    QColor TextColor() const { return text_; }
    // Height of the open list, in pixels.
    void SetListHeight(int height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showPopup() override;
    void PreparePopup() override;

private:
    QByteArray prompt_;
    QColor background_ = Qt::white;
    QColor text_ = Qt::black;
    int listHeight_ = 150;
};

}  // namespace veldan
