#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/ExamConfiguration.h"
#include "app/ShellServices.h"
#include "app/ViewLog.h"
#include "data/MemoryStream.h"

class QLabel;

namespace veldan {

class TFPaquetes;
class TFReactivo;
class TNMalla2;
class TSkinFrame;
class TSkinFrameMultiple;
class TSkinFrameCalculator;

// The exam window: the program's only main window. It reads the configuration, prepares the work
// folder, identifies the candidate, opens the results file in the package store, lets the
// candidate move between items with the grid, keeps one item form at a time, stores the answer
// and the logs on every move, writes the results file, runs the clock and finishes the exam.
//
// The member functions are split by concern: start-up (TFExamenStartup.cpp), the item exchange
// and clock (TFExamen.cpp) and the commands of the skinned panels (TFExamenCommands.cpp).
class TFExamen : public QWidget {
    Q_OBJECT
public:
    explicit TFExamen(ShellServices services, QWidget* parent = nullptr);
    ~TFExamen() override;

    // Runs the whole start-up up to the guide on screen and the candidate identified. False when
    // the program must end: the reason was already shown in a message box.
    bool Start();

    // The grid's choice of an item (the item exchange).
    void SelectItem(int number);
    // One hot-area click of any skin frame; unknown names do nothing.
    void HotAreaClick(const QString& name);
    // The clock timer's tick.
    void RelojTimer();
    // Stores the open item's answer and rewrites the results file when the answer changed since
    // the last store (no grading or visit record). Called every autosave interval.
    void Autosave();

    // Read access for the composition root and tests.
    TFPaquetes& Store() const { return *store_; }
    TNMalla2* Grid() const { return grid_; }
    TFReactivo* ItemForm() const { return itemForm_.get(); }
    QWidget* PreviewPanel() const { return pnlPreview_; }
    QWidget* Panel() const { return panel1_; }
    TSkinFrame* NumReacFrame() const { return numReacFrame_; }
    TSkinFrame* MenuFrame() const { return menuFrame_; }
    TSkinFrame* FinalizarFrame() const { return finalizarFrame_; }
    TSkinFrame* InfoPersonalFrame() const { return infoPersonalFrame_; }
    TSkinFrame* RelojFrame() const { return relojFrame_; }
    TSkinFrameMultiple* GuiaFrame() const { return guiaFrame_; }
    TSkinFrameMultiple* FormularioFrame() const { return formularioFrame_; }
    TSkinFrameMultiple* AyudaInterfazFrame() const { return ayudaFrame_; }
    TSkinFrameCalculator* CalculadoraFrame() const { return calculadoraFrame_; }
    QTimer& Reloj() { return reloj_; }
    int CurrentItem() const { return currentItem_; }
    bool Finished() const { return finished_; }
    const QByteArray& Ticket() const { return ticket_; }
    QString ResultsPath() const;
    QString WorkFolder() const { return workFolder_; }

signals:
    // The exam is over or cannot go on: the window wants to close and the program to end.
    void CloseRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Start-up.
    bool PrepareWorkFolder();
    void CreateControls();
    void PlaceSkinFrames();
    void OpenGuide();
    bool EnterExam();
    bool IdentifyCandidate();
    void SetUpGrid(int count);
    static void SizeScrollBoxToPicture(TSkinFrameMultiple* frame);
    QString InstallPath(const QString& relative) const;
    QString SkinPath(const QString& relative) const;
    void Fatal(MessageKind kind, const QString& text);

    // Item exchange.
    void GradeAndLog();
    bool CollectAnswer(MemoryStream& stream);
    void CreateItemForm(int type, const MemoryStream& stream, const QString& place);
    double GradeOpenItem();
    // The menu's valid buttons for the item; hides the calculator where it is not allowed.
    void SetMenuForItem(int number, bool calculator);
    void StoreOpenItem();
    bool WriteResultsReporting();
    void FinishExam();
    void StoreOnFinish();
    void MarkSelectedItem();

    // Commands.
    // Shows or hides a tool panel, remembers its visibility, logs the view and sets its menu button.
    void TogglePanel(QWidget* panel, bool& remembered, const QString& menuId, ViewLog* log = nullptr);
    void ToggleCalculator();
    void ToggleFormulary();
    void FormularyPage(const QString& picture, const QByteArray& word, bool pictureFirst);
    void TogglePersonalPanel();
    void ToggleHelp();
    void ToggleGuide();
    void ShowSlide(int slide);
    void NextSlide();
    void PreviousSlide();
    void ToggleFinishWindow();
    void FinishCommand();
    void HideAllPanels();
    void SetMenuButton(const QString& id, bool on);

    void Show(MessageKind kind, const QString& text) { services_.messages->Show(kind, text); }
    quint32 Now() { return services_.ticks->Now(); }

    ShellServices services_;
    std::unique_ptr<TFPaquetes> store_;
    ExamConfiguration config_;
    QString workFolder_;
    QByteArray ticket_ = "DEMO";

    // Controls (owned by Qt's parent tree).
    QWidget* panel1_ = nullptr;
    QLabel* coolForm_ = nullptr;
    TNMalla2* grid_ = nullptr;
    QWidget* pnlPreview_ = nullptr;
    TSkinFrame* numReacFrame_ = nullptr;
    TSkinFrame* menuFrame_ = nullptr;
    TSkinFrameMultiple* ayudaFrame_ = nullptr;
    TSkinFrameMultiple* guiaFrame_ = nullptr;
    TSkinFrame* finalizarFrame_ = nullptr;
    TSkinFrame* infoPersonalFrame_ = nullptr;
    TSkinFrameMultiple* formularioFrame_ = nullptr;
    TSkinFrameCalculator* calculadoraFrame_ = nullptr;
    TSkinFrame* relojFrame_ = nullptr;
    QTimer reloj_;
    QTimer autosave_;

    // Exam state.
    quint32 elapsedMinutes_ = 0;
    int openItem_ = 0;
    int currentType_ = 0;
    int openType_ = 0;
    std::unique_ptr<TFReactivo> itemForm_;
    int slideCount_ = 0;
    int currentSlide_ = 1;
    bool finished_ = false;
    bool packageOpen_ = false;  // the results file opened as a package: only then is it rewritten
    quint32 clockStart_ = 0;
    quint32 itemEntry_ = 0;
    int currentItem_ = 0;
    QByteArray lastStoredAnswer_;  // the open item's document as last stored (autosave)

    // Remembered panel flags.
    bool formularyWasVisible_ = false, calculatorWasVisible_ = false, helpWasVisible_ = false,
         personalWasVisible_ = false;
    bool menuHadFormulary_ = false, menuHadCalculator_ = false, menuHadHelp_ = false, menuHadName_ = false;

    ViewLog helpLog_, formularyLog_, guideLog_;
};

}  // namespace veldan
