// The exam window: controls, the item exchange, the clock and the finish.
#include "app/TFExamen.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>

#include "app/ExamClock.h"
#include "data/Errors.h"
#include "data/Paquetes.h"
#include "data/TextUtils.h"
#include "grid/Nmalla2.h"
#include "items/ItemFormFactory.h"
#include "items/TFReactivo.h"
#include "skin/CalculadoraSkinFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

// Runs the exam screen: the candidate picks an item in the grid, the answer to the previous one is
// graded, logged and stored, and a new form is built from the item's document. SelectItem drives
// this exchange in a fixed order, because grading needs the old form and the old currentItem_.
// StoreOpenItem then saves under openItem_ and destroys that form before the next is created.
// currentItem_ changes first and openItem_ follows, so in between they name different items. Two
// timers run alongside, one for the clock and one for saving changed answers.
TFExamen::TFExamen(ShellServices services, QWidget* parent) : QWidget(parent), services_(std::move(services)) {
    setWindowTitle(QStringLiteral("VELDAN"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    store_ = std::make_unique<TFPaquetes>([this](const QString& text) { Show(MessageKind::Plain, text); },
                                          services_.wallClock);
    reloj_.setInterval(1000);
    connect(&reloj_, &QTimer::timeout, this, &TFExamen::RelojTimer);
    // An interval of zero or less turns autosave off: the timer is not connected here, and
    // SelectItem makes the same test before starting it.
    if (services_.autosaveIntervalMs > 0) {
        autosave_.setInterval(services_.autosaveIntervalMs);
        connect(&autosave_, &QTimer::timeout, this, &TFExamen::Autosave);
    }
    CreateControls();
}

// The form belongs to itemForm_ although pnlPreview_ is its Qt parent. Deleting it here, ahead of
// the base destructor that deletes the child widgets, removes it from the parent's child list, so
// it is not deleted twice.
TFExamen::~TFExamen() {
    itemForm_.reset();
    store_.reset();
}

void TFExamen::CreateControls() {
    // A second call keeps the existing controls, so neither widgets nor signal connections are
    // duplicated.
    if (panel1_) return;
    panel1_ = new QWidget(this);
    panel1_->setFixedSize(800, 600);
    // Sibling widgets stack in creation order, so this full-size label has to come first to lie
    // under the grid and the frames.
    coolForm_ = new QLabel(panel1_);
    coolForm_->setGeometry(0, 0, 800, 600);

    grid_ = new TNMalla2(panel1_);
    grid_->move(21, 78);
    grid_->SetColumnas(5);
    grid_->SetAnchoBoton(20);
    grid_->SetLargoBoton(12);
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    grid_->SetFont({bold, Qt::white});
    grid_->SetFontNoContestadoAbajo({bold, Qt::white});
    grid_->SetFontContestadoArriba({bold, Qt::white});
    grid_->SetColor(QColor(0x34, 0x40, 0x4F));  // the plain look, when the skin has no button strip
    grid_->SetMessageHandler([this](const QString& text) { Show(MessageKind::Plain, text); });
    connect(grid_, &TNMalla2::OnSelCelda, this, [this](int number, int) { SelectItem(number); });
    connect(grid_, &TNMalla2::OnMouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button == Qt::RightButton) MarkSelectedItem();
    });

    pnlPreview_ = new QWidget(panel1_);
    pnlPreview_->setGeometry(154, 0, 620, 540);
    pnlPreview_->setAutoFillBackground(true);
    QPalette grey = pnlPreview_->palette();
    grey.setColor(QPalette::Window, QColor(0x4A, 0x4A, 0x4A));
    pnlPreview_->setPalette(grey);
    pnlPreview_->hide();

    numReacFrame_ = new TSkinFrame(panel1_);
    menuFrame_ = new TSkinFrame(panel1_);
    finalizarFrame_ = new TSkinFrame(panel1_);
    infoPersonalFrame_ = new TSkinFrame(panel1_);
    formularioFrame_ = new TSkinFrameMultiple(panel1_);
    calculadoraFrame_ = new TSkinFrameCalculator(panel1_);
    calculadoraFrame_->SetMessageHandler([this](const QString& text) { Show(MessageKind::Plain, text); });
    relojFrame_ = new TSkinFrame(panel1_);
    ayudaFrame_ = new TSkinFrameMultiple(panel1_);
    guiaFrame_ = new TSkinFrameMultiple(panel1_);
}

void TFExamen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // panel1_ is fixed at 800 by 600, so taking 400 and 300 from the window's middle centres it: a
    // 1920 by 1080 window puts it at 560, 240. A window narrower than 800 gives a negative x and
    // cuts both sides equally.
    panel1_->move(width() / 2 - 400, height() / 2 - 300);
}

void TFExamen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panel1_->move(event->size().width() / 2 - 400, event->size().height() / 2 - 300);
}

void TFExamen::SelectItem(int number) {
    const int selected = grid_->SelectedNumber();
    if (selected < 1 || selected > store_->ItemCount()) return;
    // The processEvents calls further down could otherwise let another click on the grid start a
    // second exchange inside this one. The local object's destructor enables the grid again on
    // each return, and also when an exception leaves the method.
    grid_->setEnabled(false);
    struct EnableAgain {
        TNMalla2* grid;
        ~EnableAgain() { grid->setEnabled(true); }
    } enableAgain{grid_};
    if (selected == currentItem_) return;

    // A nonzero clockStart_ means an earlier choice already started the clock, so there is a visit
    // to close. The first choice starts the clock instead.
    if (clockStart_ != 0) {
        GradeAndLog();
    } else {
        // Moves the start back by the minutes already used, so the clock goes on from them: with
        // elapsedMinutes_ at 12, the start lies 720 exam seconds before now. If that falls below
        // zero the unsigned value wraps, and the subtraction in RelojTimer wraps it back.
        clockStart_ = Now() - elapsedMinutes_ * 60 * kExamSecondMs;
        reloj_.start();
        RelojTimer();
    }
    calculadoraFrame_->ResetCalculator();
    // From here itemEntry_ and currentItem_ describe the new item; GradeAndLog above needed the
    // old values of both.
    itemEntry_ = Now();
    currentItem_ = number;

    grid_->SetValue(number, 1);
    store_->SetItemField(number, 6, "1");
    const bool calculatorAllowed = store_->ItemField(number, 4) == "S";
    numReacFrame_->Skin()->SetAreaText("NUM_REAC", 1, QString::number(selected));

    try {
        currentType_ = store_->ItemType(selected);
    } catch (const std::exception&) {
        currentType_ = 0;  // a damaged type field is treated like "no form"
    }
    if (currentType_ == 0) return;
    SetMenuForItem(number, calculatorAllowed);

    pnlPreview_->hide();
    QCoreApplication::processEvents();
    // openItem_ still names the previous item here and StoreOpenItem saves under that number, so
    // the two assignments must stay after the call.
    StoreOpenItem();
    openItem_ = currentItem_;
    openType_ = currentType_;

    // A failed write ends the exchange with no form open; CollectAnswer and Autosave then find no
    // form and do nothing.
    if (!WriteResultsReporting()) return;

    MemoryStream document;
    if (store_->ReadItem(currentItem_, document)) {
        CreateItemForm(currentType_, document, QDir(workFolder_).filePath("DATOS_TEMP") + '/');
        // The autosave compares against the answer as the form writes it right after loading.
        MemoryStream baseline;
        lastStoredAnswer_ = CollectAnswer(baseline) ? baseline.bytes() : QByteArray();
    } else {
        Show(MessageKind::Warning, QStringLiteral("No se encuentra este reactivo."));
    }
    // Starting a running QTimer restarts its interval, so the new item gets a full interval before
    // its first autosave.
    if (services_.autosaveIntervalMs > 0) autosave_.start();
}

// Instruction 0, which is also used when the field cannot be read, leaves the RESPONDER and GUIA
// buttons out. Any other number selects the help picture, so 3 loads Instruccion3.png; if it does
// not load, the scroll box is hidden so that the previous item's help does not stay in view.
void TFExamen::SetMenuForItem(int number, bool calculator) {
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
        calculadoraFrame_->hide();
        if (instruction != 0) menuFrame_->Skin()->SetAreaState("MENU_HORIZONTAL_CALCULADORA", false);
    }
    menuFrame_->SetValidButtons(valid);
    if (instruction != 0) {
        const QString help = SkinPath(QStringLiteral("Instruccion%1.png").arg(instruction));
        const QPixmap picture(help);
        if (!picture.isNull()) {
            ayudaFrame_->SetPicture(picture);
            SizeScrollBoxToPicture(ayudaFrame_);
            ayudaFrame_->ScrollBox1()->move(40, 70);
            ayudaFrame_->ScrollBox1()->show();
        } else {
            ayudaFrame_->ScrollBox1()->hide();
        }
    }
}

// Ends by destroying the form in any case, because CreateItemForm does nothing while one exists.
// An answer of zero bytes is not stored and raises a warning; a false result from CollectAnswer
// skips the store silently.
void TFExamen::StoreOpenItem() {
    if (openItem_ == 0) return;
    try {
        MemoryStream answer;
        if (CollectAnswer(answer)) {
            answer.rewind();
            if (answer.size() > 0) {
                store_->StoreItem(answer, openItem_);
                lastStoredAnswer_ = answer.bytes();
            } else {
                Show(MessageKind::Warning, QStringLiteral("No se pudo almacenar la respuesta al reactivo."));
            }
        }
    } catch (const std::exception&) {
        Show(MessageKind::Warning, QStringLiteral("Reactivo No disponible."));
    }
    itemForm_.reset();
    QCoreApplication::processEvents();
}

// True means the exchange may go on, which includes the case without an open package, where
// nothing is written. Unlike StoreOnFinish, it handles a write error here and does not pass it on.
bool TFExamen::WriteResultsReporting() {
    if (!packageOpen_) return true;  // never replace a results file we could not read
    try {
        store_->WriteResults(ResultsPath());
        return true;
    } catch (const std::exception& e) {
        // The answers stay in memory and are written at the next change.
        Show(MessageKind::Error, QStringLiteral("No se pudieron guardar los resultados: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Closes the visit to currentItem_ and must run while its form is alive. A grading error counts as
// score 0, so the time and visit records are still made. The view logs are cleared only after
// LogVisit has read them, so the next item starts with empty ones.
void TFExamen::GradeAndLog() {
    if (currentItem_ == 0) return;
    // Unsigned subtraction stays right when the tick counter wraps: entry at 4294966296 and now at
    // 1000 gives 2000 ticks.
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
    store_->LogVisit(currentItem_, name, guideLog_.Text(), formularyLog_.Text(), calculadoraFrame_->UsageLog(), use,
                     helpLog_.Text(), seconds);
    store_->LogGrade(currentItem_, name, score);
    calculadoraFrame_->ClearUsageLog();
    formularyLog_.Clear();
    guideLog_.Clear();
    helpLog_.Clear();
}

// Leaves the stream rewound, so callers read the answer from its start. After false they must
// ignore the stream, since SaveAnswer may have written part of an answer before it threw.
bool TFExamen::CollectAnswer(MemoryStream& stream) {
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

void TFExamen::CreateItemForm(int type, const MemoryStream& stream, const QString& place) {
    if (itemForm_) return;
    try {
        // The namespace qualifier reaches the factory function; the bare name would find this
        // member function instead.
        itemForm_ = veldan::CreateItemForm(type, pnlPreview_);
        if (!itemForm_) return;  // a type without a form: the preview stays hidden
        itemForm_->SetPlace(place);
        itemForm_->Load(stream);
    } catch (const std::exception&) {
        // A form whose Load failed stays the item form; the preview shows what it could lay out.
    }
    if (!itemForm_) return;
    itemForm_->setParent(pnlPreview_);
    // CreateControls makes the panel 620 wide, so a form 800 wide is clipped at the panel's right
    // edge.
    itemForm_->setGeometry(0, 0, 800, pnlPreview_->height());
    pnlPreview_->show();
    itemForm_->show();
}

double TFExamen::GradeOpenItem() {
    if (!itemForm_) return 0;
    QByteArray text;
    itemForm_->Grade(text);
    return itemForm_->Score();
}

// Writes only when the answer differs byte for byte from lastStoredAnswer_, so an untouched form
// causes no write.
void TFExamen::Autosave() {
    if (finished_ || !itemForm_ || openItem_ == 0 || !packageOpen_) return;
    MemoryStream answer;
    if (!CollectAnswer(answer) || answer.size() == 0 || answer.bytes() == lastStoredAnswer_) return;
    try {
        store_->StoreItem(answer, openItem_);
        lastStoredAnswer_ = answer.bytes();
        store_->WriteResults(ResultsPath());
    } catch (const std::exception&) {
        // Tried again at the next interval and at the next item change.
    }
}

// Derives the time from clockStart_ instead of counting ticks, so late ticks do not add up to an
// error. SelectItem also calls it directly, to show the time at once. Once finished_ is set the
// timer stays stopped.
void TFExamen::RelojTimer() {
    reloj_.stop();
    const quint32 elapsed = Now() - clockStart_;
    elapsedMinutes_ = elapsed / kExamMinuteMs;
    relojFrame_->Skin()->SetAreaText("RELOJ_TIEMPO", 1, QString::fromLatin1(ClockText(elapsed)));
    if (!finished_) reloj_.start();
}

void TFExamen::MarkSelectedItem() {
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

// The event is logged before StoreOnFinish so that it precedes the last WriteResults. An exception
// from that write passes through to FinishCommand.
void TFExamen::FinishExam() {
    store_->LogEvent("\"MSG08: Termina examen.\",FICHA,PRUEBAT1,GUID," + services_.runIdentifier + ",HARDWAREID,");
    StoreOnFinish();
    itemForm_.reset();
}

// Errors while logging or collecting the last answer are held back, so the final write is still
// attempted with what the store holds. That write stands outside the try blocks because
// FinishCommand must see its exception to keep the window open.
void TFExamen::StoreOnFinish() {
    if (currentItem_ != 0) {
        try {
            const qint64 seconds = static_cast<quint32>(Now() - itemEntry_) / kExamSecondMs;
            store_->LogTime(currentItem_, store_->ItemName(currentItem_), seconds);
            itemEntry_ = Now();
            store_->SetExamInfo(2, QByteArray::number(elapsedMinutes_));
            MemoryStream answer;
            try {
                if (CollectAnswer(answer)) store_->StoreItem(answer, currentItem_);
            } catch (const std::exception&) {
                Show(MessageKind::Warning, QStringLiteral("Reactivo No disponible."));
            }
            itemForm_.reset();
        } catch (const std::exception&) {
        }
    }
    if (packageOpen_) store_->WriteResults(ResultsPath());
}

}  // namespace veldan
