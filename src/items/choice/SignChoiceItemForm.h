#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>

#include "items/ItemForm.h"
#include "items/choice/SignChoiceItemModel.h"

class QTimer;

namespace veldan {

class HtmlLabel;
class MenuPanel;

// Item form of type 4, signs at marked places of a text. Panels: `pnlTexto` (instructions),
// `pnlParrafo` (the text; active tokens are links drawn in `FontColorNormal`, answered ones in
// `FontColorContestada`) and `pnlMenu`, the menu of a token's values: hidden until a token is
// clicked, then opened next to the pointer with one option label `mnuOpcionK` (K from 0) per value
// in front of it. Choosing an option puts its value in the text. The menu closes when an option is
// chosen, on a click on the text or the background outside a link, and by itself after 31 ticks
// of its one-second timer without the pointer resting on an option.
//
// Keyboard: Tab reaches every active token; Space or Enter opens its menu with the first option
// (or the chosen one) highlighted; the arrow keys or Tab move the highlight, Space or Enter
// chooses, Escape closes the menu. Keys that do not convert in the layout blocks leave the
// default geometry (background 0,0 800x600, instructions 8,8 700x100, text 8,160 700x300).
class SignChoiceItemForm : public ItemForm {
    Q_OBJECT
public:
    static constexpr int kMenuTickLimit = 30;

    explicit SignChoiceItemForm(QWidget* parent = nullptr);

    const SignChoiceItemModel& Signs() const { return *signs_; }
    SignChoiceItemModel& MutableSigns() { return *signs_; }
    HtmlLabel* Passage() const { return pnlParrafo_; }
    QWidget* Menu() const;
    bool IsMenuOpen() const;
    // The token whose menu is open; 0 when none is.
    int MenuToken() const { return menuToken_; }
    // The option labels of the open menu, in menu order.
    const QList<HtmlLabel*>& MenuOptions() const { return options_; }
    // The highlighted option (1-based); 0 when none is.
    int HighlightedOption() const { return highlighted_; }
    int MenuTicks() const { return menuTicks_; }
    QTimer* MenuTimer() const { return menuTimer_; }

    // Opens the menu of the token whose link target is `target`, the pointer at `position` (form
    // coordinates). Nothing opens for an inactive token or one without values.
    void OpenMenu(const QString& target, const QPoint& position);
    // Chooses option `option` (1-based) of the open menu and closes it.
    void ChooseOption(int option);
    void CloseMenu();
    // One tick of the menu timer: counts up to the limit, then closes the menu.
    void MenuTick();
    // Highlights option `option` (0: none); highlighting an option restarts the count.
    void HighlightOption(int option);

    // Where the menu opens: at the pointer, pushed left when it would pass the background's right
    // edge, below the pointer by the text's font size when there is room above the background's
    // bottom edge, else above it.
    static QPoint MenuPosition(const QPoint& pointer, const QSize& menu, const QRect& background, int fontSize);

protected:
    QString AccessibleTask() const override {
        return QStringLiteral("Elija el signo de cada espacio: Tab llega al espacio, Espacio o Intro abre "
                              "sus signos, las flechas los recorren y Espacio o Intro elige uno.");
    }
    void ClearItem() override;
    void LayOutCommon() override;
    void LayOutItem() override;
    void ShowState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct MenuLook {
        QImage picture;
        QColor color;
        QSize size;
        int leftSpace = 0;
        int topSpace = 0;
        int gap = 0;
        QSize option;
        QFont optionFont;
        QColor optionColor;
        QColor highlight;
    };

    void LayOutPanels();
    void LayOutDefaults();
    void ReadMenuLook();
    void RemoveOptions();
    void OpenFromKeyboard(const QString& target);
    bool MenuKey(int key);
    QString DescribeToken(const QString& target) const;

    SignChoiceItemModel* signs_;  // owned by the base
    HtmlLabel* pnlTexto_;
    HtmlLabel* pnlParrafo_;
    MenuPanel* pnlMenu_;
    QTimer* menuTimer_;
    QList<HtmlLabel*> options_;
    MenuLook look_;
    QByteArray normalColor_;
    QByteArray answeredColor_;
    int textFontSize_ = 0;
    int menuToken_ = 0;
    int highlighted_ = 0;
    int menuTicks_ = 0;
    bool openedByKeyboard_ = false;
    bool linkClicked_ = false;
    QPoint lastRelease_;
};

}  // namespace veldan
