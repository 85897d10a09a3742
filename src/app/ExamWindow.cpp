// The exam window: controls, the item exchange, the clock and the finish.
#include "app/ExamWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>

#include "app/ExamClock.h"
#include "app/FinishSummary.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"
#include "base/TextUtils.h"
#include "grid/NavigationGrid.h"
#include "items/ItemFormFactory.h"
#include "items/ItemForm.h"
#include "items/numeric/FormulaEvaluator.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

namespace {

// How long an item change waits for the results write before it lets the window paint: shorter
// than a candidate notices.
constexpr std::chrono::milliseconds kUnnoticedWriteWait{50};

}  // namespace

ExamWindow::ExamWindow(ShellServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("VELDAN"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    store_ = std::make_unique<PackageStore>([this](const QString& text) { Show(MessageKind::Plain, text); },
                                          services_.wallClock);
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &ExamWindow::ClockTick);
    if (services_.autosaveIntervalMs > 0) {
        autosave_.setInterval(services_.autosaveIntervalMs);
        connect(&autosave_, &QTimer::timeout, this, &ExamWindow::Autosave);
    }
    CreateControls();
    SetUpAccessibility();
    CreateShortcuts();
    // A formula of an item that cannot be evaluated is said in an error message with the
    // evaluator's own text (the item then fails to load or grade, which is reported as well).
    // The window that is made last receives them; one that is gone receives nothing.
    SetFormulaErrorHandler([window = QPointer<ExamWindow>(this)](const QString& message) {
        if (window) window->Show(MessageKind::Error, message);
    });
}

ExamWindow::~ExamWindow() {
    itemForm_.reset();
    store_.reset();
}

void ExamWindow::CreateControls() {
    if (mainPanel_) return;
    mainPanel_ = new QWidget(this);
    mainPanel_->setFixedSize(800, 600);
    backdrop_ = new QLabel(mainPanel_);
    backdrop_->setGeometry(0, 0, 800, 600);

    grid_ = new NavigationGrid(mainPanel_);
    grid_->move(21, 78);
    grid_->SetColumns(5);
    grid_->SetButtonWidth(20);
    grid_->SetButtonHeight(12);
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    grid_->SetFont({bold, Qt::white});
    grid_->SetDownFont({bold, Qt::white});
    grid_->SetAnsweredUpFont({bold, Qt::white});
    grid_->SetColor(QColor(0x34, 0x40, 0x4F));  // the plain look, when the skin has no button strip
    grid_->SetMessageHandler([this](const QString& text) { Show(MessageKind::Plain, text); });
    connect(grid_, &NavigationGrid::CellChosen, this, [this](int number, int) { SelectItem(number); });
    connect(grid_, &NavigationGrid::OnMouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton) MarkSelectedItem();
    });

    previewPanel_ = new QWidget(mainPanel_);
    previewPanel_->setGeometry(154, 0, 620, 540);
    previewPanel_->setAutoFillBackground(true);
    QPalette grey = previewPanel_->palette();
    grey.setColor(QPalette::Window, QColor(0x4A, 0x4A, 0x4A));
    previewPanel_->setPalette(grey);
    previewPanel_->hide();

    itemNumberFrame_ = new SkinFrame(mainPanel_);
    menuFrame_ = new SkinFrame(mainPanel_);
    finishFrame_ = new SkinFrame(mainPanel_);
    personalInfoFrame_ = new SkinFrame(mainPanel_);
    formularyFrame_ = new MultipleSkinFrame(mainPanel_);
    calculatorFrame_ = new CalculatorFrame(mainPanel_);
    calculatorFrame_->SetMessageHandler([this](const QString& text) { Show(MessageKind::Plain, text); });
    clockFrame_ = new SkinFrame(mainPanel_);
    helpFrame_ = new MultipleSkinFrame(mainPanel_);
    guideFrame_ = new MultipleSkinFrame(mainPanel_);
    finishSummary_ = new FinishSummary(mainPanel_);
    finishSummary_->hide();
    connect(finishSummary_, &FinishSummary::ItemChosen, this, &ExamWindow::GoToItemFromSummary);
    CreateTimeLimitControls();
}

void ExamWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    mainPanel_->move(width() / 2 - 400, height() / 2 - 300);
}

void ExamWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mainPanel_->move(event->size().width() / 2 - 400, event->size().height() / 2 - 300);
}

void ExamWindow::SelectItem(int number) {
    const int selected = grid_->SelectedNumber();
    if (selected < 1 || selected > store_->ItemCount()) return;
    // Disabling the focused grid would pass the keyboard on to the next control; a candidate who
    // opened the item from the grid by keys stays on the grid.
    struct EnableAgain {
        NavigationGrid* grid;
        bool hadFocus;
        ~EnableAgain() {
            grid->setEnabled(true);
            if (hadFocus) grid->setFocus(Qt::OtherFocusReason);
        }
    } enableAgain{grid_, grid_->hasFocus()};
    grid_->setEnabled(false);
    if (selected == currentItem_) return;
    const QScopedValueRollback<bool> exchanging(exchanging_, true);
    if (packageOpen_) store_->PrepareWriteResults();

    if (clockStart_ != 0) {
        GradeAndLog();
    } else {
        clockStart_ = Now() - resumedElapsedMs_;
        clockTimer_.start();
        ClockTick();
    }
    calculatorFrame_->ResetCalculator();
    itemEntry_ = Now();
    currentItem_ = number;

    grid_->SetValue(number, 1);
    store_->SetItemField(number, 6, "1");
    const bool calculatorAllowed = store_->ItemField(number, 4) == "S";

    try {
        currentType_ = store_->ItemType(selected);
    } catch (const std::exception&) {
        currentType_ = 0;  // a damaged type field is treated like "no form"
    }
    if (currentType_ == 0) {
        itemNumberFrame_->Skin()->SetAreaText("NUM_REAC", 1, QString::number(selected));
        return;
    }

    // The answer of the item being left is stored and the results file written; while a worker
    // thread waits for the disk to flush it, the panels show the chosen item and its form is
    // built. The change ends when the write is on disk.
    previewPanel_->hide();
    NoteOpenItemAnswered();
    std::unique_ptr<ItemForm> leaving = StoreOpenItem();
    openItem_ = currentItem_;
    openType_ = currentType_;
    const bool writing = BeginWriteResults();
    itemNumberFrame_->Skin()->SetAreaText("NUM_REAC", 1, QString::number(selected));
    SetMenuForItem(number, calculatorAllowed);
    // Items in a row are often of one type: the form just left then shows the chosen item, as a
    // form loads any item of its type in place of the one it shows. Another type's form is taken
    // down here, hidden and done with, while the write goes on.
    if (leaving && leaving->Type() != currentType_) leaving.reset();
    OpenCurrentItem(std::move(leaving));
    if (writing) {
        // Most writes are over by now or within a moment nobody notices, and the chosen item is
        // then painted once, after the change. On a slow disk it is painted (and pending clicks
        // are handled) while the write goes on.
        if (!store_->WaitForResultsWrite(kUnnoticedWriteWait)) QCoreApplication::processEvents();
        // A failed write is reported; the answers stay in memory, are written at the next change,
        // and the candidate goes on with the chosen item.
        FinishWriteResults();
    }
    if (services_.autosaveIntervalMs > 0) autosave_.start();
}

void ExamWindow::OpenCurrentItem(std::unique_ptr<ItemForm> spare) {
    openItemUnreadable_ = false;
    MemoryStream document;
    if (store_->ReadItem(currentItem_, document)) {
        const QString place = QDir(workFolder_).filePath("DATOS_TEMP") + '/';
        if (!CreateItemForm(currentType_, document, place, std::move(spare))) {
            openItemUnreadable_ = true;
            Show(MessageKind::Warning,
                 QStringLiteral("Este reactivo no se puede mostrar. Elija otro reactivo y llame al personal del examen."));
            return;
        }
        // The autosave stores the answer once it differs from the document as it was read (a
        // form that writes an untouched item differently is stored once more, which is harmless);
        // asking the form for its answer here would cost every item change a whole save.
        lastStoredAnswer_ = document.bytes();
        return;
    }
    openItemUnreadable_ = true;
    if (store_->HasItemDocument(currentItem_))
        Show(MessageKind::Warning, QStringLiteral("Este reactivo está dañado en el archivo de resultados. Elija otro "
                                                  "reactivo y llame al personal del examen."));
    else
        Show(MessageKind::Warning, QStringLiteral("No se encuentra este reactivo."));
}

void ExamWindow::SetMenuForItem(int number, bool calculator) {
    int instruction = 0;
    try {
        instruction = store_->ItemInstruction(number);
    } catch (const std::exception&) {
        instruction = 0;
    }
    QStringList valid;
    if (instruction != 0) valid << "MENU_HORIZONTAL_RESPONDER" << "MENU_HORIZONTAL_GUIA";
    valid << "MENU_HORIZONTAL_FORMULARIO" << "MENU_HORIZONTAL_NOMBRE";
    if (calculator) valid << "MENU_HORIZONTAL_CALCULADORA";
    valid << "MENU_HORIZONTAL_FINALIZAR";
    if (!calculator) {
        calculatorFrame_->hide();
        calculatorWasVisible_ = false;  // or closing the guide would bring it back here
        if (instruction != 0) menuFrame_->Skin()->SetAreaState("MENU_HORIZONTAL_CALCULADORA", false);
    }
    if (instruction == 0) {
        // No help on answering for this item: the previous item's help must not stay on top.
        helpFrame_->hide();
        helpWasVisible_ = false;
    }
    menuFrame_->SetValidButtons(valid);
    // Items in a row often share their help: its picture is read and laid out once.
    if (instruction != 0 && instruction != shownInstruction_) {
        shownInstruction_ = instruction;
        const QString help = SkinPath(QStringLiteral("Instruccion%1.png").arg(instruction));
        // Read once per exam: candidates go back and forth between items with different help.
        QPixmap picture;
        if (!QPixmapCache::find(help, &picture) && picture.load(help)) QPixmapCache::insert(help, picture);
        if (!picture.isNull()) {
            helpFrame_->SetPicture(picture);
            SizeScrollBoxToPicture(helpFrame_);
            helpFrame_->ScrollBox1()->move(40, 70);
            helpFrame_->ScrollBox1()->show();
        } else {
            helpFrame_->ScrollBox1()->hide();
        }
    }
}

std::unique_ptr<ItemForm> ExamWindow::StoreOpenItem() {
    try {
        MemoryStream answer;
        bool stored = false;
        if (CollectAnswer(answer)) {
            if (answer.size() > 0) {
                store_->StoreItem(answer, openItem_);
                lastStoredAnswer_ = answer.bytes();
                stored = true;
            } else {
                Show(MessageKind::Warning, QStringLiteral("No se pudo almacenar la respuesta al reactivo."));
            }
        }
        // Without an answer to store (no form, an unreadable item) the logs still go into the
        // container, so that the results file written next holds them.
        if (!stored) store_->StoreLists();
    } catch (const std::exception&) {
        Show(MessageKind::Warning, QStringLiteral("Reactivo No disponible."));
    }
    return std::move(itemForm_);
}

bool ExamWindow::WriteResultsReporting() {
    if (!packageOpen_) return true;  // never replace a results file we could not read
    return BeginWriteResults() && FinishWriteResults();
}

bool ExamWindow::BeginWriteResults() {
    if (!packageOpen_) return false;
    StoreTiming();
    try {
        store_->BeginWriteResults(ResultsPath());
        return true;
    } catch (const std::exception& e) {
        ReportSaveFailure(e);
        return false;
    }
}

bool ExamWindow::FinishWriteResults() {
    try {
        store_->FinishWriteResults();
        return true;
    } catch (const std::exception& e) {
        ReportSaveFailure(e);
        return false;
    }
}

QString ExamWindow::WriteCause(const std::exception& error) {
    const auto* write = dynamic_cast<const FileWriteError*>(&error);
    switch (write ? write->failure() : WriteFailure::Other) {
    case WriteFailure::NoSpace: return QStringLiteral("el disco está lleno");
    case WriteFailure::NoPermission: return QStringLiteral("no hay permiso para escribir en la carpeta de trabajo");
    case WriteFailure::Locked: return QStringLiteral("otro programa tiene abierto el archivo");
    case WriteFailure::Other: break;
    }
    return QStringLiteral("el disco no aceptó la escritura");
}

void ExamWindow::ReportSaveFailure(const std::exception& error) {
    LogTechnical(QString::fromUtf8(error.what()));
    Show(MessageKind::Error, QStringLiteral("No se pudieron guardar los resultados: %1. Sus respuestas se conservan; "
                                            "llame al personal del examen.")
                                 .arg(WriteCause(error)));
}

void ExamWindow::LogTechnical(const QString& detail) {
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + ' ' +
                         QDir::toNativeSeparators(ResultsPath()) + ": " + detail;
    qWarning("%s", qPrintable(line));
    QFile log(QDir(workFolder_).filePath("Errores.log"));
    if (log.open(QIODevice::Append)) log.write(EncodeCp1252(line) + "\r\n");
}

void ExamWindow::GradeAndLog() {
    if (currentItem_ == 0) return;
    const qint64 seconds = static_cast<quint32>(Now() - itemEntry_) / kExamSecondMs;
    const QByteArray name = store_->ItemName(currentItem_);
    double score = 0;
    try {
        score = GradeOpenItem();
    } catch (const std::exception&) {
        Show(MessageKind::Plain, QStringLiteral("Error al calificar el reactivo %1").arg(currentItem_));
        score = 0;
    }
    const QByteArray use = store_->ItemField(currentItem_, 4) == "S" ? "SI" : "NO";
    store_->LogTime(currentItem_, name, seconds);
    store_->LogVisit(currentItem_, name, guideLog_.Text(), formularyLog_.Text(), calculatorFrame_->UsageLog(), use,
                     helpLog_.Text(), seconds);
    // An item whose document could not be read keeps the grade it has.
    if (!(openItemUnreadable_ && openItem_ == currentItem_)) store_->LogGrade(currentItem_, name, score);
    calculatorFrame_->ClearUsageLog();
    formularyLog_.Clear();
    guideLog_.Clear();
    helpLog_.Clear();
}

bool ExamWindow::CollectAnswer(MemoryStream& stream) {
    if (openItem_ == 0 || !itemForm_) return false;
    try {
        stream.rewind();
        itemForm_->SaveAnswer(stream);
        stream.rewind();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ExamWindow::CreateItemForm(int type, const MemoryStream& stream, const QString& place,
                                std::unique_ptr<ItemForm> spare) {
    if (itemForm_) return true;
    try {
        itemForm_ = spare ? std::move(spare) : veldan::CreateItemForm(type, previewPanel_);
        if (!itemForm_) return true;  // a type without a form: the preview stays hidden
        itemForm_->SetPlace(place);
        itemForm_->Load(stream);
    } catch (const std::exception&) {
        // Half laid out: never shown, and never asked for an answer that would replace the
        // stored one.
        itemForm_.reset();
        return false;
    }
    // A new parent would hide the form again; a form shown before is in its place already.
    if (itemForm_->parentWidget() != previewPanel_) itemForm_->setParent(previewPanel_);
    itemForm_->setGeometry(0, 0, 800, previewPanel_->height());
    previewPanel_->show();
    itemForm_->show();
    return true;
}

double ExamWindow::GradeOpenItem() {
    // The open form grades only its own item: an item of a type without a form (type 0 leaves the
    // previous form open) scores 0.
    if (!itemForm_ || openItem_ != currentItem_) return 0;
    QByteArray text;
    itemForm_->Grade(text);
    return itemForm_->Score();
}

void ExamWindow::Autosave() {
    if (finished_ || !itemForm_ || openItem_ == 0 || !packageOpen_) return;
    MemoryStream answer;
    if (!CollectAnswer(answer) || answer.size() == 0 || answer.bytes() == lastStoredAnswer_) return;
    try {
        store_->StoreItem(answer, openItem_);
        lastStoredAnswer_ = answer.bytes();
        StoreTiming();
        store_->WriteResults(ResultsPath());
    } catch (const std::exception& e) {
        // Tried again at the next interval and at the next item change, which tells the candidate.
        LogTechnical(QString::fromUtf8(e.what()));
    }
}

void ExamWindow::ClockTick() {
    clockTimer_.stop();
    const quint32 elapsed = Now() - clockStart_;
    elapsedMinutes_ = elapsed / kExamMinuteMs;
    clockFrame_->Skin()->SetAreaText("RELOJ_TIEMPO", 1, QString::fromLatin1(ClockText(elapsed)));
    NoteOpenItemAnswered();  // the grid follows the answer within a second
    if (timed_ && !finished_) FollowTimeLimit(elapsed);
    if (!finished_) clockTimer_.start();
}

void ExamWindow::MarkSelectedItem() {
    const int selected = grid_->SelectedNumber();
    if (selected < 1 || selected > store_->ItemCount()) return;
    try {
        store_->MarkItem(selected, "2");
    } catch (const std::exception&) {
        Show(MessageKind::Warning, QStringLiteral("Reactivo No disponible."));
    }
    grid_->SetValue(selected, 2);
    grid_->RedrawCell(selected);
}

void ExamWindow::FinishExam() {
    store_->LogEvent("\"MSG08: Termina examen.\",FICHA,PRUEBAT1,GUID," + services_.runIdentifier + ",HARDWAREID,");
    StoreOnFinish();
    itemForm_.reset();
}

void ExamWindow::StoreOnFinish() {
    if (currentItem_ != 0) {
        const qint64 seconds = static_cast<quint32>(Now() - itemEntry_) / kExamSecondMs;
        store_->LogTime(currentItem_, store_->ItemName(currentItem_), seconds);
        itemEntry_ = Now();
    }
    store_->SetExamInfo(2, QByteArray::number(elapsedMinutes_));
    // Every list goes into the container whether or not a form is open (no item chosen, an item
    // without a form): the finish, the last visit and the minutes must reach the results file.
    // The answer belongs to the item whose form gave it.
    try {
        MemoryStream answer;
        if (CollectAnswer(answer) && answer.size() > 0) store_->StoreItem(answer, openItem_);
        else store_->StoreLists();
    } catch (const std::exception&) {
        Show(MessageKind::Warning, QStringLiteral("Reactivo No disponible."));
        try {
            store_->StoreLists();
        } catch (const std::exception&) {
        }
    }
    itemForm_.reset();
}

}  // namespace veldan
