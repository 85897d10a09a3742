#pragma once

#include <QFrame>
#include <QList>

class QGridLayout;
class QLabel;
class QPushButton;

namespace veldan {

// What is left before the candidate finishes: shown above the finish window, it lists the items
// not answered and the items marked for review, each number a button that takes the candidate to
// that item. With nothing left the exam window does not show it.
class FinishSummary : public QFrame {
    Q_OBJECT
public:
    explicit FinishSummary(QWidget* parent = nullptr);

    // Fills both lists (item numbers in ascending order). False when both are empty.
    bool SetItems(const QList<int>& unanswered, const QList<int>& marked);
    // Takes `width` and the height the lists need, at most `maxHeight` (the lists scroll then);
    // the numbers are arranged in as many columns as the width holds.
    void Fit(int width, int maxHeight);

    const QList<int>& Unanswered() const { return unanswered_; }
    const QList<int>& Marked() const { return marked_; }
    // The number buttons, unanswered first, in the order Tab visits them.
    const QList<QPushButton*>& Buttons() const { return buttons_; }

signals:
    // The candidate chose an item of either list.
    void ItemChosen(int number);

private:
    // One list: its heading and its buttons; hidden when `numbers` is empty.
    void FillList(QLabel* heading, const QString& caption, const QString& state,
                  const QList<int>& numbers);
    // Puts the buttons of both lists into rows of `columns`.
    void Arrange(int columns);

    QLabel* title_;
    QLabel* hint_;
    QWidget* lists_;
    QLabel* unansweredHeading_;
    QGridLayout* unansweredGrid_;
    QLabel* markedHeading_;
    QGridLayout* markedGrid_;
    QList<int> unanswered_;
    QList<int> marked_;
    QList<QPushButton*> buttons_;
};

}  // namespace veldan
