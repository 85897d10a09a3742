// What the candidate has answered: the grid's answered look and the summary the finish window
// shows of the items still open.
#include <QDir>

#include "app/ExamWindow.h"
#include "app/FinishSummary.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/ItemForm.h"
#include "items/ItemGrading.h"
#include "items/numeric/FormulaEvaluator.h"
#include "skin/SkinFrame.h"

namespace veldan {

void ExamWindow::ScanAnsweredItems() {
    const QString place = QDir(workFolder_).filePath("DATOS_TEMP") + '/';
    // Reading the documents here is no showing of an item: a formula that cannot be evaluated is
    // said when the candidate opens its item, not at start-up.
    const ScopedFormulaErrorHandler quiet({});
    MemoryStream document;
    for (int n = 1; n <= store_->ItemCount(); ++n) {
        bool answered = false;
        try {
            // An item that does not read or whose type has no model counts as not answered.
            if (store_->ReadItem(n, document))
                answered = IsItemDocumentAnswered(store_->ItemType(n), document.bytes(), place);
        } catch (const std::exception&) {
            answered = false;
        }
        grid_->SetAnswered(n, answered);
    }
}

void ExamWindow::NoteOpenItemAnswered() {
    if (itemForm_ && openItem_ != 0) grid_->SetAnswered(openItem_, itemForm_->Model().IsAnswered());
}

QList<int> ExamWindow::UnansweredItems() const {
    QList<int> items;
    for (int n = 1; n <= store_->ItemCount(); ++n)
        if (!grid_->IsAnswered(n)) items.append(n);
    return items;
}

QList<int> ExamWindow::MarkedItems() const {
    QList<int> items;
    for (int n = 1; n <= store_->ItemCount(); ++n)
        if (grid_->Value(n) == GridCellPainter::kMarked) items.append(n);
    return items;
}

void ExamWindow::ShowFinishSummary() {
    NoteOpenItemAnswered();
    if (!finishSummary_->SetItems(UnansweredItems(), MarkedItems())) {
        finishSummary_->hide();
        return;
    }
    // Above the finish window, right-aligned with it, over the hidden item.
    constexpr int kGap = 8;
    const QRect finish = finishFrame_->geometry();
    const int width = std::max(finish.width(), 320);
    finishSummary_->Fit(width, std::max(120, finish.top() - 2 * kGap));
    finishSummary_->move(finish.right() + 1 - width, finish.top() - kGap - finishSummary_->height());
    finishSummary_->show();
    finishSummary_->raise();
}

void ExamWindow::GoToItemFromSummary(int number) {
    if (finished_) return;
    if (finishFrame_->isVisible()) ToggleFinishWindow();
    grid_->ChooseCell(number);
    grid_->setFocus();
}

}  // namespace veldan
