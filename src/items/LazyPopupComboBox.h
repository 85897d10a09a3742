#pragma once

#include <QComboBox>

namespace veldan {

// A drop-down list whose open list (view, delegate, colours) is made the first time it is needed
// rather than with the box. Forms hold several lists that are never opened, and making the open
// list costs more than the box itself; QComboBox makes it at every font change, so a font change
// before then is handed to QComboBox when the list is made.
//
// Subclasses may set up the open list in PreparePopup, which runs once, before the list first
// opens (or QComboBox::sizeHint needs the font).
class LazyPopupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LazyPopupComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void showPopup() override;

protected:
    // Sets up the open list: view(), its delegate and palette.
    virtual void PreparePopup() {}
    bool PopupPrepared() const { return popupPrepared_; }
    void changeEvent(QEvent* event) override;

private:
    void EnsurePopup();

    bool popupPrepared_ = false;
    bool fontChangePending_ = false;
};

}  // namespace veldan
