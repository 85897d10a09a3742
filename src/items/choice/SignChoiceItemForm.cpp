/*
 * Shows a passage with places to fill in and opens a menu of signs over the place that is
 * activated. A mouse click calls OpenMenu directly and the keyboard goes through OpenFromKeyboard;
 * ChooseOption then hands the pick to the model, closes the menu and redraws the passage.
 * menuToken_ names the place being answered and doubles as the open flag, 0 meaning closed. The
 * event filter watches the passage, the menu and its options to drive highlighting and keys, while
 * a timer closes a menu left alone. LayOutItem must have set look_ before a menu opens.
 */
#include "items/choice/SignChoiceItemForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <tuple>
#include <utility>

#include "base/Errors.h"
#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/HtmlLabel.h"
#include "items/HtmlMarkup.h"
#include "items/PictureView.h"
#include "items/XmlUtils.h"

namespace veldan {

// The menu's background: its colour, and over it the menu picture stretched when there is one.
class MenuPanel : public QWidget {
public:
    using QWidget::QWidget;
    QImage picture;
    QColor color;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), color);
        if (!picture.isNull()) painter.drawImage(rect(), picture);
    }
};

namespace {

constexpr int kTickMs = 1000;
const QColor kDefaultMenuColor(0x80, 0x80, 0x80);

// A colour key that may hold a number or a colour name; "#000000" when it is neither.
QByteArray HtmlColorKey(const QByteArray& path, const pugi::xml_document& document) {
    const QString html = MarkupColorToHtml(DecodeCp1252(ReadText(path, document)));
    return html.isEmpty() ? QByteArray("#000000") : html.toLatin1();
}

// The fallback applies only to an empty text; anything else goes through ColorFromText.
QColor ColorKeyOr(const QByteArray& path, const pugi::xml_document& document, const QColor& fallback) {
    const QByteArray text = ReadText(path, document);
    return text.isEmpty() ? fallback : ColorToQColor(ColorFromText(text));
}

// What a screen reader says for a sign.
QString SignName(const QByteArray& value) {
    // The keys are Windows-1252 bytes, as the model holds them, while the names are UTF-8. That is
    // why one accented letter takes one byte on the left and two on the right.
    static const std::pair<const char*, const char*> kNames[] = {
        {",", "coma"},
        {".", "punto"},
        {":", "dos puntos"},
        {";", "punto y coma"},
        {"\xBF", "signo de apertura de interrogaci\xC3\xB3n"},
        {"?", "signo de cierre de interrogaci\xC3\xB3n"},
        {"\xA1", "signo de apertura de exclamaci\xC3\xB3n"},
        {"!", "signo de cierre de exclamaci\xC3\xB3n"},
        {"\"", "comillas"},
        {"\xAB", "comillas de apertura"},
        {"\xBB", "comillas de cierre"},
        {"\x97", "raya"},
        {"-", "guion"},
        {"(", "par\xC3\xA9ntesis de apertura"},
        {")", "par\xC3\xA9ntesis de cierre"},
        {"...", "puntos suspensivos"},
        {"\x85", "puntos suspensivos"},
        {"&nbsp;", "ning\xC3\xBAn signo"},
    };
    const QByteArray sign = value.trimmed();
    for (const auto& [text, name] : kNames)
        if (sign == text) return QString::fromUtf8(name);
    // A place that shows nothing, or only underscores such as "___", has no sign yet.
    if (sign.isEmpty() || sign.count('_') == sign.size()) return QStringLiteral("espacio por responder");
    return DecodeCp1252(sign);
}

}  // namespace

SignChoiceItemForm::SignChoiceItemForm(QWidget* parent)
    : ItemForm(std::make_unique<SignChoiceItemModel>(), parent),
      signs_(static_cast<SignChoiceItemModel*>(&MutableModel())) {
    // With tracking on, mouseMoveEvent arrives without a pressed button, and it clears the
    // highlight when the pointer is beside the options.
    setMouseTracking(true);
    pnlTexto_ = new HtmlLabel(this);
    pnlTexto_->setObjectName(QStringLiteral("pnlTexto"));
    connect(pnlTexto_, &HtmlLabel::clicked, this, &SignChoiceItemForm::CloseMenu);

    pnlParrafo_ = new HtmlLabel(this);
    pnlParrafo_->setObjectName(QStringLiteral("pnlParrafo"));
    pnlParrafo_->setAccessibleName(QStringLiteral("Texto con lugares para completar"));
    pnlParrafo_->SetLinksFocusable(true);
    pnlParrafo_->SetLinkRole(QAccessible::ButtonMenu);
    pnlParrafo_->SetLinkDescriber([this](const QString& target, const QString&) { return DescribeToken(target); });
    // A filter sees the release before the label does, so lastRelease_ already holds the position
    // when that release leads to a link click.
    pnlParrafo_->installEventFilter(this);
    connect(pnlParrafo_, &HtmlLabel::linkClicked, this, [this](const QString& target) {
        linkClicked_ = true;  // the click is not processed further
        OpenMenu(target, lastRelease_);
    });
    connect(pnlParrafo_, &HtmlLabel::clicked, this, [this] {
        // The clicked signal that accompanies a link click must not close the menu just opened.
        // Reading the flag also resets it, so the next click beside a link closes the menu.
        if (!std::exchange(linkClicked_, false)) CloseMenu();
    });
    connect(pnlParrafo_, &HtmlLabel::linkActivated, this, &SignChoiceItemForm::OpenFromKeyboard);

    pnlMenu_ = new MenuPanel(this);
    pnlMenu_->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu_->setMouseTracking(true);
    // The panel must accept the focus, because OpenFromKeyboard gives it the focus to receive the
    // menu keys.
    pnlMenu_->setFocusPolicy(Qt::StrongFocus);
    pnlMenu_->setAccessibleName(QString::fromUtf8("Men\xC3\xBA de signos"));
    pnlMenu_->installEventFilter(this);
    pnlMenu_->hide();

    menuTimer_ = new QTimer(this);
    menuTimer_->setInterval(kTickMs);
    connect(menuTimer_, &QTimer::timeout, this, &SignChoiceItemForm::MenuTick);
}

QWidget* SignChoiceItemForm::Menu() const { return pnlMenu_; }

bool SignChoiceItemForm::IsMenuOpen() const { return menuToken_ != 0; }

void SignChoiceItemForm::ClearItem() {
    // Stops the timer and forgets the place before the options are deleted, so that no tick or key
    // acts on the previous item's menu.
    CloseMenu();
    RemoveOptions();
    pnlTexto_->SetMarkup({});
    pnlParrafo_->SetMarkup({});
}

void SignChoiceItemForm::LayOutCommon() {
    try {
        ItemForm::LayOutCommon();
    } catch (const FormatError&) {
        // Background bounds that do not convert: the whole design area.
        if (auto* back = findChild<PictureView*>(QStringLiteral("imgBack"))) back->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    }
}

void SignChoiceItemForm::LayOutItem() {
    try {
        LayOutPanels();
    } catch (const FormatError&) {
        // One value that does not convert replaces the whole layout. LayOutPanels may have failed
        // halfway, so the defaults set both labels and the menu look again.
        LayOutDefaults();
    }
    normalColor_ = HtmlColorKey("pantalla/pnlParrafo/FontColorNormal", Document());
    answeredColor_ = HtmlColorKey("pantalla/pnlParrafo/FontColorContestada", Document());
    pnlTexto_->SetMarkup(signs_->Instructions());
}

void SignChoiceItemForm::LayOutPanels() {
    PlaceByBlock(pnlTexto_, "pnlTexto");
    textFontSize_ = PlaceByBlock(pnlParrafo_, "pnlParrafo").fontSize;
    ReadMenuLook();
}

void SignChoiceItemForm::LayOutDefaults() {
    // Both labels are 700 wide from x 8; the instructions span y 8 to 108 and the passage y 160 to
    // 460.
    for (auto [label, top, height] : {std::tuple{pnlTexto_, 8, 100}, std::tuple{pnlParrafo_, 160, 300}}) {
        label->setGeometry(8, top, 700, height);
        label->setFont(font());
        label->SetTextColor(Qt::black);
    }
    textFontSize_ = font().pointSize();
    // Starts from a fresh look, so that no picture from an earlier item remains.
    look_ = MenuLook();
    look_.color = kDefaultMenuColor;
    look_.size = QSize(70, 250);
    look_.leftSpace = 5;
    look_.topSpace = 5;
    look_.gap = 2;
    look_.option = QSize(60, 22);
    look_.optionFont = font();
    look_.optionColor = Qt::black;
    look_.highlight = kDefaultMenuColor;
}

void SignChoiceItemForm::ReadMenuLook() {
    const pugi::xml_document& document = Document();
    // Filled as a local copy and assigned at the end, so a value that throws leaves look_
    // untouched.
    MenuLook look;
    LoadPlacePicture(ReadText("pantalla/pnlMenu/imagen", document), look.picture);
    look.color = ColorKeyOr("pantalla/pnlMenu/Color", document, kDefaultMenuColor);
    // Ancho is taken as the width and Largo as the height, here and for the options.
    look.size = QSize(ReadInt("pantalla/pnlMenu/Ancho", document), ReadInt("pantalla/pnlMenu/Largo", document));
    look.leftSpace = ReadInt("pantalla/pnlMenu/EspacioIzquierda", document);
    look.topSpace = ReadInt("pantalla/pnlMenu/EspacioArriba", document);
    look.gap = ReadInt("pantalla/pnlMenu/Inc", document);
    const LayoutBlock options = ReadLayoutBlock(document, "pnlElementos");
    look.option = QSize(ReadInt("pantalla/pnlElementos/Ancho", document), ReadInt("pantalla/pnlElementos/Largo", document));
    look.optionFont = BlockFont(options, font());
    look.optionColor = ColorToQColor(options.fontColor);
    look.highlight = ColorKeyOr("pantalla/pnlElementos/ColorSel", document, kDefaultMenuColor);
    look_ = look;
}

void SignChoiceItemForm::ShowState() {
    // The focused link is remembered by index and set again after the mark-up is replaced, so the
    // keyboard keeps its place in the passage.
    const int focused = pnlParrafo_->FocusedLink();
    pnlParrafo_->SetMarkup(signs_->RenderedPassage(normalColor_, answeredColor_));
    pnlParrafo_->SetFocusedLink(focused);
}

QString SignChoiceItemForm::DescribeToken(const QString& target) const {
    const int token = signs_->TokenOfId(target.toLatin1());
    const QString shown = SignName(signs_->ShownText(token));
    if (signs_->ChosenOption(token) != 0) return QStringLiteral("Lugar %1: %2, respondido").arg(target, shown);
    return QStringLiteral("Lugar %1: %2, sin responder").arg(target, shown);
}

// Places the menu just below the pointer, or above it when the space below is too small, and moves
// it left when it would cross the right edge. With a background of 800 by 600 at the origin, a
// menu of 70 by 250 and font size 12, a pointer at (760, 100) gives (715, 110); at y 500 the menu
// no longer fits below and its top becomes 240.
QPoint SignChoiceItemForm::MenuPosition(const QPoint& pointer, const QSize& menu, const QRect& background, int fontSize) {
    const int right = background.x() + background.width();
    const int bottom = background.y() + background.height();
    const int left = pointer.x() + menu.width() > right ? right - menu.width() - 15 : pointer.x();
    const int top = bottom >= pointer.y() + menu.height() + fontSize ? pointer.y() + fontSize - 2
                                                                     : pointer.y() - menu.height() - fontSize + 2;
    return QPoint(left, top);
}

void SignChoiceItemForm::RemoveOptions() {
    // Deletes the labels at once, so this must not run inside an option's own clicked signal.
    qDeleteAll(options_);
    options_.clear();
}

void SignChoiceItemForm::OpenMenu(const QString& target, const QPoint& position) {
    const int token = signs_->TokenOfId(target.toLatin1());
    const QList<QByteArray> values = signs_->MenuValues(token);
    // A place that is inactive or has no signs to offer opens no menu.
    if (!signs_->IsActive(token) || values.isEmpty()) return;

    RemoveOptions();
    const QWidget* back = findChild<PictureView*>(QStringLiteral("imgBack"));
    const QPoint corner = MenuPosition(position, look_.size, back ? back->geometry() : rect(), textFontSize_);
    pnlMenu_->setGeometry(QRect(corner, look_.size));
    pnlMenu_->picture = look_.picture;
    pnlMenu_->color = look_.color;
    pnlMenu_->show();
    pnlMenu_->raise();

    for (int k = 0; k < values.size(); ++k) {
        // Options are children of the form, not of the panel. Their positions are therefore in
        // form coordinates, and each is raised after the panel so that it lies on top.
        auto* option = new HtmlLabel(this);
        option->setObjectName(QStringLiteral("mnuOpcion%1").arg(k));
        // The tag counts from 1, so that 0, which a widget without the property yields, can mean
        // no option.
        option->setProperty("tag", k + 1);
        // With the default look and a corner at (100, 50), options start at x 105 and at y 55, 79
        // and 103, a step of 22 plus the gap of 2.
        option->setGeometry(corner.x() + look_.leftSpace, corner.y() + look_.topSpace + k * (look_.gap + look_.option.height()),
                            look_.option.width(), look_.option.height());
        option->setFont(look_.optionFont);
        option->SetTextColor(look_.optionColor);
        option->SetMarkup(ReplaceAll(values.at(k), "&nbsp;", "  "));
        // Uses the original value, not the text with blanks put in, because SignName recognises
        // "&nbsp;" by its spelling.
        option->setAccessibleName(QString::fromUtf8("Opci\xC3\xB3n %1 de %2: %3").arg(k + 1).arg(values.size()).arg(SignName(values.at(k))));
        option->setCursor(Qt::PointingHandCursor);
        option->installEventFilter(this);
        connect(option, &HtmlLabel::clicked, this, [this, k] { ChooseOption(k + 1); });
        option->show();
        option->raise();
        options_.append(option);
    }
    menuToken_ = token;
    // Cleared for each opening; OpenFromKeyboard sets it again afterwards.
    openedByKeyboard_ = false;
    HighlightOption(0);
    menuTicks_ = 0;
    // Starting a running timer restarts its interval, so a menu opened in place of another gets
    // its full time.
    menuTimer_->start();
}

void SignChoiceItemForm::OpenFromKeyboard(const QString& target) {
    const QRect link = pnlParrafo_->LinkRect(pnlParrafo_->FocusedLink());
    // There is no pointer position to use, so the menu is placed from the left end and vertical
    // middle of the focused link.
    OpenMenu(target, pnlParrafo_->mapTo(this, QPoint(link.left(), link.center().y())));
    if (!IsMenuOpen()) return;
    openedByKeyboard_ = true;
    const int chosen = signs_->ChosenOption(menuToken_);
    // Starts on the sign already chosen for this place, or on the first one.
    HighlightOption(chosen >= 1 && chosen <= options_.size() ? chosen : 1);
    pnlMenu_->setFocus(Qt::OtherFocusReason);
}

void SignChoiceItemForm::HighlightOption(int option) {
    // Resting on an option restarts the count; moving off all options does not.
    if (option > 0) menuTicks_ = 0;
    // A number outside the list highlights nothing, and the invalid colour below takes the
    // background off the other options.
    highlighted_ = option >= 1 && option <= options_.size() ? option : 0;
    for (int k = 0; k < options_.size(); ++k)
        options_.at(k)->SetBackgroundColor(k + 1 == highlighted_ ? look_.highlight : QColor());
}

void SignChoiceItemForm::ChooseOption(int option) {
    if (!IsMenuOpen()) return;
    // Read before CloseMenu, which resets this flag. For the same reason the model gets menuToken_
    // before the menu is closed.
    const bool keyboard = openedByKeyboard_;
    signs_->ChooseOption(menuToken_, option);
    CloseMenu();
    ShowState();
    if (keyboard) pnlParrafo_->setFocus(Qt::OtherFocusReason);
}

// May be called with no menu open, as ClearItem and a plain mouse press do; each step then leaves
// things as they are.
void SignChoiceItemForm::CloseMenu() {
    const bool keyboard = std::exchange(openedByKeyboard_, false);
    pnlMenu_->hide();
    menuTimer_->stop();
    menuTicks_ = 0;
    menuToken_ = 0;
    highlighted_ = 0;
    // The options are only hidden, because ChooseOption gets here from an option's own clicked
    // signal. RemoveOptions deletes them at the next opening or when the item is cleared.
    for (HtmlLabel* option : options_) option->hide();
    if (keyboard && pnlMenu_->hasFocus()) pnlParrafo_->setFocus(Qt::OtherFocusReason);
}

void SignChoiceItemForm::MenuTick() {
    // The tick after the limit closes the menu: were the limit 3, three ticks would be counted and
    // the fourth would close it. HighlightOption restarts the count when an option is highlighted.
    if (menuTicks_ < kMenuTickLimit) ++menuTicks_;
    else CloseMenu();
}

// Returns true for a key it has used up. The list must not be empty, since the step forward
// divides by its size; eventFilter checks that first.
bool SignChoiceItemForm::MenuKey(int key) {
    const int count = static_cast<int>(options_.size());
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Tab:
        // Wraps round and also starts from no highlight: with 4 options, 4 goes to 1 and 0 goes to
        // 1.
        HighlightOption(highlighted_ % count + 1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        // With 4 options, both 1 and 0 go to 4.
        HighlightOption(highlighted_ <= 1 ? count : highlighted_ - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a highlight the key is still used up, but nothing is chosen.
        if (highlighted_ > 0) ChooseOption(highlighted_);
        return true;
    case Qt::Key_Escape:
        CloseMenu();
        return true;
    default:
        return false;
    }
}

bool SignChoiceItemForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlParrafo_ && event->type() == QEvent::MouseButtonRelease) {
        // Converted to form coordinates, in which OpenMenu places the menu. The event itself goes
        // on to the label.
        lastRelease_ = pnlParrafo_->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (watched == pnlMenu_) {
        // A move over the panel itself means that the pointer is between or beside the options.
        if (event->type() == QEvent::MouseMove) HighlightOption(0);
        // Keys are taken before the panel handles them, so Tab steps through the options instead
        // of moving the focus away.
        if (event->type() == QEvent::KeyPress && IsMenuOpen() && !options_.isEmpty())
            return MenuKey(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // The pointer resting on an option: every move over it counts, as the entering does.
        const int option = watched->property("tag").toInt();
        // The passage carries no tag and reads as 0, so moves over it do not touch the highlight
        // here.
        if (option > 0) HighlightOption(option);
    }
    return ItemForm::eventFilter(watched, event);
}

void SignChoiceItemForm::mousePressEvent(QMouseEvent* event) {
    // A left press that reaches the form itself counts as a click beside the menu.
    if (event->button() == Qt::LeftButton) CloseMenu();
    ItemForm::mousePressEvent(event);
}

void SignChoiceItemForm::mouseMoveEvent(QMouseEvent* event) {
    // Clearing the highlight does not restart the count, so moving the pointer about outside the
    // options does not keep the menu open.
    if (IsMenuOpen()) HighlightOption(0);
    ItemForm::mouseMoveEvent(event);
}

}  // namespace veldan
