#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/ExamConfiguration.h"
#include "app/ExamCountdown.h"
#include "app/ShellServices.h"
#include "app/ViewLog.h"
#include "base/MemoryStream.h"
#include "data/ExamTiming.h"

class QLabel;

namespace veldan {

class PackageStore;
class ItemForm;
class NavigationGrid;
class SkinFrame;
class MultipleSkinFrame;
class CalculatorFrame;
class FinishSummary;

// The exam window: the program's only main window. It reads the configuration, prepares the work
// folder, identifies the candidate, opens the results file in the package store, lets the
// candidate move between items with the grid, keeps one item form at a time, stores the answer
// and the logs on every move, writes the results file, runs the clock and finishes the exam.
//
// The member functions are split by concern: start-up (ExamStartup.cpp), the item exchange
// and clock (ExamWindow.cpp) and the commands of the skinned panels (ExamCommands.cpp).
// The grid has this many buttons: a package with more items cannot be taken.
constexpr int kGridButtons = 180;

class ExamWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExamWindow(ShellServices services, QWidget* parent = nullptr);
    ~ExamWindow() override;

    // Runs the whole start-up up to the guide on screen and the candidate identified. False when
    // the program must end: the reason was already shown in a message box.
    bool Start();

    // The grid's choice of an item (the item exchange).
    void SelectItem(int number);
    // One hot-area click of any skin frame; unknown names do nothing.
    void HotAreaClick(const QString& name);
    // The clock timer's tick.
    void ClockTick();
    // Stores the open item's answer and rewrites the results file when the answer changed since
    // the last store (no grading or visit record). Called every autosave interval.
    void Autosave();

    // Read access for the composition root and tests.
    PackageStore& Store() const { return *store_; }
    NavigationGrid* Grid() const { return grid_; }
    ItemForm* OpenItemForm() const { return itemForm_.get(); }
    QWidget* PreviewPanel() const { return previewPanel_; }
    QWidget* Panel() const { return mainPanel_; }
    SkinFrame* ItemNumberFrame() const { return itemNumberFrame_; }
    SkinFrame* MenuFrame() const { return menuFrame_; }
    SkinFrame* FinishFrame() const { return finishFrame_; }
    FinishSummary* FinishSummaryPanel() const { return finishSummary_; }
    SkinFrame* PersonalInfoFrame() const { return personalInfoFrame_; }
    SkinFrame* ClockFrame() const { return clockFrame_; }
    MultipleSkinFrame* GuideFrame() const { return guideFrame_; }
    MultipleSkinFrame* FormularyFrame() const { return formularyFrame_; }
    MultipleSkinFrame* HelpFrame() const { return helpFrame_; }
    CalculatorFrame* CalculatorPanel() const { return calculatorFrame_; }
    QTimer& ClockTimer() { return clockTimer_; }
    // The time limit: inactive without one. The countdown label and the warning banner.
    const ExamCountdown& Countdown() const { return countdown_; }
    const ExamTiming& Timing() const { return timing_; }
    QLabel* CountdownLabel() const { return countdownLabel_; }
    QLabel* TimeWarning() const { return timeWarning_; }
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
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Start-up.
    bool PrepareWorkFolder();
    // Writes and removes a probe file: a work folder that cannot be written is reported before
    // the candidate answers anything.
    bool CheckWorkFolderWritable();
    // Copies the programme's exam package to the results file when there is none yet, after
    // checking that it opens. False (message shown) when the exam cannot start.
    bool CopyPackageOnFirstStart(const QByteArray& programmeNumber);
    // Opens the results file in the store and checks it. False (message shown) when it is damaged.
    bool OpenResults();
    void ExportMediaReporting();
    void CreateControls();
    void PlaceSkinFrames();
    void OpenGuide();
    bool EnterExam();
    bool IdentifyCandidate();
    void SetUpGrid(int count);
    static void SizeScrollBoxToPicture(MultipleSkinFrame* frame);
    QString InstallPath(const QString& relative) const;
    QString SkinPath(const QString& relative) const;
    void Fatal(MessageKind kind, const QString& text);

    // Item exchange.
    void GradeAndLog();
    bool CollectAnswer(MemoryStream& stream);
    // Reads the current item's document and shows it in a form of its type (`spare` when it is
    // given: the form of the item just left, of the same type); an item whose document does not
    // read or whose form does not load is said so and left without a form.
    void OpenCurrentItem(std::unique_ptr<ItemForm> spare);
    // False when the form's Load failed (the form is then destroyed).
    bool CreateItemForm(int type, const MemoryStream& stream, const QString& place,
                        std::unique_ptr<ItemForm> spare);
    double GradeOpenItem();
    // The menu's valid buttons for the item; hides the calculator where it is not allowed.
    void SetMenuForItem(int number, bool calculator);
    // Stores the open form's answer (or the logs alone) and hands the form over, so that the
    // caller takes it down when it suits; the window then has no form open.
    std::unique_ptr<ItemForm> StoreOpenItem();
    // Writes the results file; a failure is shown in Spanish with its cause and its technical
    // detail goes to the work folder's error log. False when it failed.
    bool WriteResultsReporting();
    // The same in two steps (the disk write runs on a worker thread in between): Begin is false
    // when nothing is being written (no package read, or it failed and was reported); Finish
    // waits and reports a failed write.
    bool BeginWriteResults();
    bool FinishWriteResults();
    void ReportSaveFailure(const std::exception& error);
    // The cause of a failed write in the candidate's words ("el disco está lleno", ...).
    static QString WriteCause(const std::exception& error);
    // Appends a line for the exam office to <work folder>/Errores.log (and to standard error).
    void LogTechnical(const QString& detail);
    void FinishExam();
    void StoreOnFinish();
    void MarkSelectedItem();

    // Time limit (ExamTimeLimit.cpp).
    void CreateTimeLimitControls();
    // Reads the programme's limit and the ticket's extra time, and what the results file holds.
    void SetUpTimeLimit(const QByteArray& programmeNumber);
    // Where the clock goes on from; false (the exam finished, message shown) when the time ran
    // out before this start.
    bool ResumeTimeLimit();
    // Exam milliseconds elapsed: frozen at the finish, the resumed value before the first item.
    quint32 ElapsedMs();
    void ShowCountdown(quint32 elapsedMs);
    // Each clock tick of a timed exam: countdown, warnings, the periodic save, the expiry.
    void FollowTimeLimit(quint32 elapsedMs);
    void ShowTimeWarning(int minutes);
    void TimeUp();
    // Puts the timing file into the container (before every write of the results file).
    void StoreTiming();
    // Writes the elapsed time to the results file.
    void SaveElapsedTime();

    // Keyboard and screen readers (ExamKeyboard.cpp).
    void SetUpAccessibility();
    void CreateShortcuts();
    // A menu command from its shortcut, under the menu's rules; the focus follows the panel.
    void RunMenuShortcut(const QString& id);
    void FocusWorkArea();
    // Escape: closes the panel on top; false when none is open.
    bool CloseTopPanel();
    // F6: grid, item, menu bar in turn.
    void FocusNextRegion();

    // Progress (ExamProgress.cpp).
    // The answered look of every item from its stored answer.
    void ScanAnsweredItems();
    // The open item's answered look from its form's model.
    void NoteOpenItemAnswered();
    QList<int> UnansweredItems() const;
    QList<int> MarkedItems() const;
    // Shows the summary of what is left beside the finish window, or hides it when nothing is.
    void ShowFinishSummary();
    // A number of the finish summary: the finish window closes and the item opens.
    void GoToItemFromSummary(int number);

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
    // The finishing sequence; `reason` goes into the results file of an exam with a time limit.
    void FinishCommand(const QByteArray& reason = ExamTiming::kFinishedByCandidate);
    void HideAllPanels();
    void SetMenuButton(const QString& id, bool on);

    void Show(MessageKind kind, const QString& text) { services_.messages->Show(kind, text); }
    quint32 Now() { return services_.ticks->Now(); }

    ShellServices services_;
    std::unique_ptr<PackageStore> store_;
    ExamConfiguration config_;
    QString workFolder_;
    QByteArray ticket_ = "DEMO";

    // Controls (owned by Qt's parent tree).
    QWidget* mainPanel_ = nullptr;
    QLabel* backdrop_ = nullptr;
    NavigationGrid* grid_ = nullptr;
    QWidget* previewPanel_ = nullptr;
    SkinFrame* itemNumberFrame_ = nullptr;
    SkinFrame* menuFrame_ = nullptr;
    MultipleSkinFrame* helpFrame_ = nullptr;
    MultipleSkinFrame* guideFrame_ = nullptr;
    SkinFrame* finishFrame_ = nullptr;
    FinishSummary* finishSummary_ = nullptr;
    SkinFrame* personalInfoFrame_ = nullptr;
    MultipleSkinFrame* formularyFrame_ = nullptr;
    CalculatorFrame* calculatorFrame_ = nullptr;
    SkinFrame* clockFrame_ = nullptr;
    QTimer clockTimer_;
    QTimer autosave_;
    QLabel* countdownLabel_ = nullptr;
    QLabel* timeWarning_ = nullptr;
    QTimer timeWarningHide_;

    // Exam state.
    quint32 elapsedMinutes_ = 0;
    int openItem_ = 0;
    // The open item's document did not read or its form did not load: its stored answer and
    // grade are kept as they are.
    bool openItemUnreadable_ = false;
    int currentType_ = 0;
    int openType_ = 0;
    std::unique_ptr<ItemForm> itemForm_;
    int slideCount_ = 0;
    int currentSlide_ = 1;
    bool finished_ = false;
    bool packageOpen_ = false;  // the results file opened as a package: only then is it rewritten
    quint32 clockStart_ = 0;
    quint32 itemEntry_ = 0;
    int currentItem_ = 0;
    int shownInstruction_ = 0;  // the help picture in the help panel
    QByteArray lastStoredAnswer_;  // the open item's document as last read or stored (autosave)
    bool exchanging_ = false;      // an item exchange is under way

    // Time limit.
    bool timed_ = false;
    ExamTiming timing_;
    ExamCountdown countdown_;
    quint32 resumedElapsedMs_ = 0;   // where the clock starts from on the first item
    quint32 finishedElapsedMs_ = 0;
    quint32 lastElapsedSave_ = 0;

    // Remembered panel flags.
    bool formularyWasVisible_ = false, calculatorWasVisible_ = false, helpWasVisible_ = false,
         personalWasVisible_ = false;
    bool menuHadFormulary_ = false, menuHadCalculator_ = false, menuHadHelp_ = false, menuHadName_ = false;

    ViewLog helpLog_, formularyLog_, guideLog_;
};

}  // namespace veldan
