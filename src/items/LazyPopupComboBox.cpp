/*
 * Delays building a combo box's open list until it is shown, or until a size hint is asked for
 * after a font change. A font change arriving earlier is only noted, then replayed once the list
 * exists.
 */
#include "items/LazyPopupComboBox.h"

#include <QEvent>

namespace veldan {

LazyPopupComboBox::LazyPopupComboBox(QWidget* parent) : QComboBox(parent) {}

void LazyPopupComboBox::EnsurePopup() {
    if (popupPrepared_) return;
    // Set before PreparePopup runs, so a nested call returns at once.
    popupPrepared_ = true;
    PreparePopup();
    if (fontChangePending_) {
        fontChangePending_ = false;
        QEvent change(QEvent::FontChange);
        QComboBox::changeEvent(&change);
    }
}

QSize LazyPopupComboBox::sizeHint() const {
    // QComboBox keeps its size hint until a font change that it has not seen yet.
    if (fontChangePending_) const_cast<LazyPopupComboBox*>(this)->EnsurePopup();
    return QComboBox::sizeHint();
}

void LazyPopupComboBox::showPopup() {
    EnsurePopup();
    QComboBox::showPopup();
}

void LazyPopupComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !popupPrepared_) {
        fontChangePending_ = true;
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

}  // namespace veldan
