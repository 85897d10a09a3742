/*
 * Builds a panel of numbered buttons for the unanswered and the marked items, and reports a click
 * as the chosen item number. The constructor lays out a title, a scrolling area with two grids and
 * a hint; filling the panel then rebuilds the buttons from two number lists. Both lists share one
 * button sequence, unanswered first, and the stored unanswered count marks where the second
 * begins. Sizing comes after filling, because filling goes back to the widest arrangement and
 * sizing picks the columns that really fit.
 */
#include "app/FinishSummary.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace veldan {
namespace {

// Upper bound for a row, and the provisional column count until Fit measures the width.
constexpr int kMostColumns = 10;

QString ItemCountText(int count) {
    return count == 1 ? QStringLiteral("1 reactivo") : QStringLiteral("%1 reactivos").arg(count);
}

}  // namespace

FinishSummary::FinishSummary(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlResumenFinal"));
    setAccessibleName(QStringLiteral("Resumen antes de terminar"));
    // The selectors match object names, so renaming the panel or its title loses their styling.
    // The button minimum sizes and padding also feed the size hints that Fit measures.
    setStyleSheet(QStringLiteral(
        "#pnlResumenFinal { background: #1E293B; border: 1px solid #475569; border-radius: 8px; }"
        "QLabel { color: #E2E8F0; font: 10pt 'Arial'; }"
        "QLabel#lblResumenTitulo { font: bold 11pt 'Arial'; }"
        "QPushButton { color: #F8FAFC; background: #334155; border: 1px solid #64748B; border-radius: 3px;"
        " font: bold 9pt 'Arial'; min-width: 24px; min-height: 20px; padding: 0px; }"
        "QPushButton:hover { background: #475569; }"
        "QPushButton:focus { border: 2px solid #FACC15; }"
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(6);

    title_ = new QLabel(QStringLiteral("Antes de terminar, revise:"), this);
    title_->setObjectName(QStringLiteral("lblResumenTitulo"));
    layout->addWidget(title_);

    // Long lists scroll (the window limits the height); Tab scrolls the focused number into view.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the numbers, which scroll into view
    scroll->setAccessibleName(QStringLiteral("Reactivos pendientes"));
    lists_ = new QWidget(scroll);
    auto* listsLayout = new QVBoxLayout(lists_);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->setSpacing(6);
    unansweredHeading_ = new QLabel(lists_);
    // Created without a parent; addLayout below hands both grids to the layout of lists_.
    unansweredGrid_ = new QGridLayout;
    markedHeading_ = new QLabel(lists_);
    markedGrid_ = new QGridLayout;
    for (QGridLayout* grid : {unansweredGrid_, markedGrid_}) {
        grid->setSpacing(3);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    listsLayout->addWidget(unansweredHeading_);
    listsLayout->addLayout(unansweredGrid_);
    listsLayout->addWidget(markedHeading_);
    listsLayout->addLayout(markedGrid_);
    // The contents get their layout before this call, as QScrollArea requires for them to be
    // shown.
    scroll->setWidget(lists_);
    // The stretch gives the lists the height left by title and hint, so a height limit shrinks the
    // lists.
    layout->addWidget(scroll, 1);

    hint_ = new QLabel(QStringLiteral("Elija un número para ir a ese reactivo."), this);
    hint_->setWordWrap(true);
    layout->addWidget(hint_);
}

bool FinishSummary::SetItems(const QList<int>& unanswered, const QList<int>& marked) {
    unanswered_ = unanswered;
    marked_ = marked;
    // Deleting a button also takes it out of its grid, so no stale cells remain.
    qDeleteAll(buttons_);
    buttons_.clear();
    // This order must stay: Arrange splits buttons_ at unanswered_.size().
    FillList(unansweredHeading_, QStringLiteral("Sin contestar"), QStringLiteral("sin contestar"),
             unanswered);
    FillList(markedHeading_, QStringLiteral("Marcados para revisión"),
             QStringLiteral("marcado para revisión"), marked);
    Arrange(kMostColumns);
    return !unanswered.isEmpty() || !marked.isEmpty();
}

void FinishSummary::Fit(int width, int maxHeight) {
    // Measured with the style sheet's fonts, sizes and frame, which new widgets only get when
    // first shown.
    ensurePolished();
    // The panel's frame (its border) lies outside the layout's margins.
    const QMargins margins = layout()->contentsMargins() + frameWidth();
    const int inner = width - margins.left() - margins.right();
    // As many numbers a row as fit beside the scroll bar, so none is cut at the right edge.
    int widest = 1;
    for (QPushButton* button : std::as_const(buttons_)) widest = std::max(widest, button->sizeHint().width());
    const int gap = unansweredGrid_->horizontalSpacing();
    const int room = inner - style()->pixelMetric(QStyle::PM_ScrollBarExtent) + gap;
    // n columns need n * widest + (n - 1) * gap, hence the extra gap in room. With 284 pixels
    // free, widest 26 and gap 3, room is 287 and 287 / 29 gives 9 columns; ten would need 287
    // pixels. The lower bound of 1 keeps Arrange from dividing by zero on a narrow panel.
    Arrange(std::clamp(room / (widest + gap), 1, kMostColumns));
    const int spacing = layout()->spacing();
    // Computed after Arrange, since the column count decides the height of the lists.
    const int needed = margins.top() + title_->sizeHint().height() + spacing + lists_->sizeHint().height() +
                       spacing + hint_->heightForWidth(inner) + margins.bottom();
    resize(width, std::min(maxHeight, needed));
}

void FinishSummary::FillList(QLabel* heading, const QString& caption, const QString& state,
                             const QList<int>& numbers) {
    heading->setText(QStringLiteral("%1: %2").arg(caption, ItemCountText(static_cast<int>(numbers.size()))));
    heading->setVisible(!numbers.isEmpty());
    // An item that is both unanswered and marked gets a button in each list; the state in the
    // accessible name tells them apart.
    for (int i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        auto* button = new QPushButton(QString::number(number), lists_);
        button->setObjectName(QStringLiteral("btnIrReactivo%1").arg(number));
        button->setAccessibleName(QStringLiteral("Ir al reactivo %1, %2").arg(number).arg(state));
        button->setCursor(Qt::PointingHandCursor);
        // Enter presses the focused number as Space does (outside a dialog only an auto-default
        // button takes Enter).
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, number] { emit ItemChosen(number); });
        buttons_.append(button);
    }
}

void FinishSummary::Arrange(int columns) {
    const auto place = [columns](QGridLayout* grid, const QList<QPushButton*>& buttons) {
        for (QPushButton* button : buttons) grid->removeWidget(button);
        // Fills row by row: with 10 columns, index 12 lands in row 1, column 2.
        for (int i = 0; i < buttons.size(); ++i) grid->addWidget(buttons[i], i / columns, i % columns);
    };
    place(unansweredGrid_, buttons_.mid(0, unanswered_.size()));
    place(markedGrid_, buttons_.mid(unanswered_.size()));
}

}  // namespace veldan
