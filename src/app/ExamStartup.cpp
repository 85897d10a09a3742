// The exam window's start-up: configuration, work folder, skin frames, guide, identification.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScrollArea>

#include "app/ExamWindow.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"
#include "base/SafeFileName.h"
#include "base/TextUtils.h"
#include "grid/NavigationGrid.h"
#include "items/ItemGrading.h"
#include "items/ItemForm.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

namespace {

// The keys the calculator handles itself. The close area is not among them: PlaceSkinFrames adds
// it to the valid buttons and routes it to HotAreaClick.
const QStringList kCalculatorKeys = {
    "CALCULADORA_0", "CALCULADORA_1", "CALCULADORA_2", "CALCULADORA_3", "CALCULADORA_4",
    "CALCULADORA_5", "CALCULADORA_6", "CALCULADORA_7", "CALCULADORA_8", "CALCULADORA_9",
    "CALCULADORA_PUNTO", "CALCULADORA_SUMA", "CALCULADORA_RESTA", "CALCULADORA_MULTIPLICACION",
    "CALCULADORA_DIVISION", "CALCULADORA_POTENCIA", "CALCULADORA_RAIZ", "CALCULADORA_MASMENOS",
    "CALCULADORA_IGUAL", "CALCULADORA_C", "CALCULADORA_BORRA"};

// A skin file that cannot be loaded stops the start-up; this error carries the message for it.
class SkinLoadError : public Error {
public:
    // The text is stored as UTF-8, and Start() decodes it with fromUtf8 before showing it, so
    // accents in a file name survive.
    explicit SkinLoadError(const QString& file)
        : Error(("Error: No se puede cargar la apariencia del examen (" + file + ").").toStdString()) {}
};

// Loads a frame's skin and turns any failure into a SkinLoadError that names just the file,
// without its folder. Start() catches that one type, so a skin loaded without this helper would
// let its own exception past that handler.
template <typename Frame>
void LoadFrameSkin(Frame* frame, const QString& path) {
    try {
        frame->LoadSkin(path);
    } catch (const std::exception&) {
        throw SkinLoadError(QFileInfo(path).fileName());
    }
}

}  // namespace

// Resolves a name against the installation folder. The files found this way are sources to read;
// what the exam writes goes under workFolder_.
QString ExamWindow::InstallPath(const QString& relative) const {
    return QDir(services_.installFolder).filePath(relative);
}

QString ExamWindow::SkinPath(const QString& relative) const { return InstallPath("SKINS/" + relative); }

// Follows ticket_, so the path changes when IdentifyCandidate stores the real ticket: ticket 123
// gives F123.dat in the work folder. Do not keep the result from before that point.
QString ExamWindow::ResultsPath() const {
    return QDir(workFolder_).filePath("F" + DecodeCp1252(ticket_) + ".dat");
}

// Shows the message and then asks for the window to be closed. It does not end the caller, which
// must still return false to stop the start-up.
void ExamWindow::Fatal(MessageKind kind, const QString& text) {
    Show(kind, text);
    emit CloseRequested();
}

namespace {

QString ConfigurationMessage(ConfigurationError::Cause cause) {
    using Cause = ConfigurationError::Cause;
    switch (cause) {
    // Leaves the switch for the message at the end, which also covers a value outside the enum.
    // Without a default label, compilers can warn when a new Cause has no case here.
    case Cause::Missing: break;
    case Cause::Unreadable:
        return QStringLiteral("Error: No se puede leer el archivo de datos Veldan0.dat. Llame al personal del examen.");
    case Cause::Damaged:
        return QStringLiteral("Error: El archivo de datos Veldan0.dat está dañado. Llame al personal del examen.");
    case Cause::ForeignSeal:
        return QStringLiteral("Error: El archivo de datos Veldan0.dat no corresponde a esta instalación. "
                              "Llame al personal del examen.");
    case Cause::UnsafeName:
        return QStringLiteral("Error: El nombre de la institución en Veldan0.dat no puede nombrar una carpeta. "
                              "Llame al personal del examen.");
    }
    return QStringLiteral("Error: No se encuentra archivo de datos.");
}

}  // namespace

// Runs the start-up in a fixed order: configuration, work folder, controls and skins, guide,
// identification. Each stage uses what the one before it set up, and a false result means a fatal
// message has been shown and the close requested.
bool ExamWindow::Start() {
    // A placeholder that the menu and the personal data panel show until the start dialog delivers
    // the real ticket.
    ticket_ = "DEMO";
    try {
        // Must come first: the institution read here names the work folder, and the captions go
        // into the start dialog's request.
        config_ = ReadConfiguration(services_.installFolder, services_.keys);
    } catch (const ConfigurationError& e) {
        Fatal(MessageKind::Plain, ConfigurationMessage(e.cause()));
        return false;
    }
    if (!PrepareWorkFolder()) return false;

    // CreateControls comes before PlaceSkinFrames, which loads skins into the frames and moves
    // them. A missing first slide in OpenGuide also arrives here as a SkinLoadError.
    try {
        CreateControls();
        PlaceSkinFrames();
        OpenGuide();
    } catch (const SkinLoadError& e) {
        Fatal(MessageKind::Error, QString::fromUtf8(e.what()));
        return false;
    }
    formularyWasVisible_ = calculatorWasVisible_ = helpWasVisible_ = personalWasVisible_ = false;
    menuHadFormulary_ = menuHadCalculator_ = menuHadHelp_ = menuHadName_ = false;
    return EnterExam();
}

// Makes sure that the work folder exists, can be written to and holds its own copy of the ticket
// registry. Each failure shows its own message through Fatal before false is returned, so Start()
// adds none.
bool ExamWindow::PrepareWorkFolder() {
    const QString veldan = QDir(services_.applicationData).filePath("VELDAN");
    // An empty institution leaves the work folder at the VELDAN folder itself.
    workFolder_ = config_.institution.isEmpty() ? veldan : QDir(veldan).filePath(DecodeCp1252(config_.institution));
    // The folders are made only when the work folder is absent. ExportMediaReporting creates
    // DATOS_TEMP again if it has gone since.
    if (!QFileInfo(workFolder_).isDir()) {
        if (!QDir().mkpath(veldan) || !QDir().mkpath(workFolder_) ||
            !QDir().mkpath(QDir(workFolder_).filePath("DATOS_TEMP"))) {
            Fatal(MessageKind::Warning, QStringLiteral("Error: No se puede crear el directorio de trabajo temporal"));
            return false;
        }
    }
    // Tested before the registry is copied and before the candidate is asked for anything, so an
    // unwritable folder is reported at once and with its cause.
    if (!CheckWorkFolderWritable()) return false;
    const QString registry = QDir(workFolder_).filePath("Veldan1.dat");
    // The registry is copied only when the work folder has none. A copy already there is kept, so
    // a registry changed later in the installation does not reach this folder by itself.
    if (!QFileInfo::exists(registry)) {
        const QString installed = InstallPath("Veldan1.dat");
        if (!QFileInfo(installed).isFile()) {
            Fatal(MessageKind::Warning, QStringLiteral("Error: No se encuentra el registro de fichas Veldan1.dat de la "
                                                       "instalación. Llame al personal del examen."));
            return false;
        }
        QByteArray bytes;
        try {
            bytes = ReadWholeFile(installed);
        } catch (const std::exception& e) {
            LogTechnical(QString::fromUtf8(e.what()));
            Fatal(MessageKind::Warning, QStringLiteral("Error: No se puede leer el registro de fichas Veldan1.dat de la "
                                                       "instalación. Llame al personal del examen."));
            return false;
        }
        try {
            // The existence test above would accept a partial copy at the next start, so keep this
            // write atomic. Reading and writing have separate handlers because the messages blame
            // different places: the installation or the work folder.
            WriteFileAtomically(registry, bytes);
        } catch (const std::exception& e) {
            LogTechnical(QString::fromUtf8(e.what()));
            Fatal(MessageKind::Warning,
                  QStringLiteral("Error: No se puede crear archivo de trabajo (%1). Llame al personal del examen.")
                      .arg(WriteCause(e)));
            return false;
        }
    }
    return true;
}

// Finds out by really writing a small file, through the same function that writes the registry and
// the results file. The probe is removed afterwards, and whether the removal worked does not
// affect the answer.
bool ExamWindow::CheckWorkFolderWritable() {
    // The process id keeps two running programs that share the folder from using the same probe
    // file.
    const QString probe = QDir(workFolder_).filePath(QStringLiteral(".escritura-%1").arg(QCoreApplication::applicationPid()));
    try {
        WriteFileAtomically(probe, "VELDAN\r\n");
        QFile::remove(probe);
        return true;
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
        Fatal(MessageKind::Warning, QStringLiteral("Error: No se puede escribir en la carpeta de trabajo %1 (%2). "
                                                   "Llame al personal del examen.")
                                        .arg(QDir::toNativeSeparators(workFolder_), WriteCause(e)));
        return false;
    }
}

// Makes the scroll box just large enough for the picture plus its border on both sides: a 600 by
// 400 picture in a 1-pixel frame needs 602 by 402. Call it once the picture is in place, because
// the size is taken from Image1.
void ExamWindow::SizeScrollBoxToPicture(MultipleSkinFrame* frame) {
    QScrollArea* box = frame->ScrollBox1();
    const int border = 2 * box->frameWidth();
    box->resize(frame->Image1()->size() + QSize(border, border));
}

// Loads each frame's skin, places it and sets which areas answer a click, then connects the
// clicks. Skins are mandatory and a failed load throws, which leaves the remaining frames
// unplaced; Start() then gives up. The positions are fixed pixels for the 800 by 600 window.
void ExamWindow::PlaceSkinFrames() {
    // The window's background and the grid's button strip (seven frames) and background are
    // optional pictures of the skin; without them the window is black and the grid plain.
    const QImage background(SkinPath("FondoExamen.png"));
    if (!background.isNull()) {
        // Laid over the window's black once, so that the backdrop covers its whole area with
        // opaque pixels: repainting the place of an item that was left (every item change) is
        // then a copy of the picture, without the black painted under it first.
        QImage flat(800, 600, QImage::Format_RGB32);
        flat.fill(Qt::black);
        QPainter(&flat).drawImage(0, 0, background.scaled(800, 600));
        backdrop_->setPixmap(QPixmap::fromImage(flat));
        backdrop_->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    const QImage strip(SkinPath("MallaBotones.png"));
    if (!strip.isNull()) grid_->SetStrip(strip);
    const QImage gridBackground(SkinPath("MallaFondo.png"));
    if (!gridBackground.isNull()) grid_->SetBackground(gridBackground);

    LoadFrameSkin(itemNumberFrame_, SkinPath("skin_num_reac.ini"));
    itemNumberFrame_->Skin()->SetEasyMove(false);
    itemNumberFrame_->SetValidButtons({"NUM_REAC_IZQ", "NUM_REAC_DER", "NUM_REAC"});
    itemNumberFrame_->move(16, 547);
    itemNumberFrame_->show();

    LoadFrameSkin(menuFrame_, SkinPath("skin_menu_horizontal.ini"));
    menuFrame_->Skin()->SetEasyMove(false);
    menuFrame_->move(130, 554);
    // The guide is the only menu command that works at this stage, because no candidate is
    // identified and no item is open. OpenGuide sets the same state again.
    menuFrame_->SetValidButtons({"MENU_HORIZONTAL_GUIA"});
    menuFrame_->Skin()->SetAreaState("MENU_HORIZONTAL_GUIA", true);
    menuFrame_->Skin()->RedrawSkin();

    LoadFrameSkin(helpFrame_, SkinPath("skin_ayuda_forma_responder.ini"));
    helpFrame_->move(138, 148);
    helpFrame_->ScrollBox1()->move(40, 50);
    helpFrame_->SubSkinFrame1()->hide();
    helpFrame_->SubSkinFrame2()->hide();
    // The drawn × closes the panel (a close button that never reacts is a fault users see).
    helpFrame_->SetValidButtons({"AYUDA_INTERFAZ_CERRAR"});
    helpFrame_->hide();

    LoadFrameSkin(guideFrame_, SkinPath("skin_ayuda.ini"));
    guideFrame_->move(1, 1);
    // The previous-slide area, AYUDA_ANTERIOR, is left out because the guide opens on its first
    // slide.
    guideFrame_->SetValidButtons({"AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    guideFrame_->SubSkinFrame1()->hide();
    guideFrame_->SubSkinFrame2()->hide();

    LoadFrameSkin(finishFrame_, SkinPath("skin_finalizar_ventana.ini"));
    finishFrame_->Skin()->SetEasyMove(false);
    finishFrame_->move(465, 400);
    finishFrame_->SetValidButtons({"FINALIZAR_ACEPTAR", "FINALIZAR_CANCELAR"});
    finishFrame_->hide();

    LoadFrameSkin(personalInfoFrame_, SkinPath("skin_info_personal.ini"));
    personalInfoFrame_->move(345, 255);
    personalInfoFrame_->SetValidButtons({"INFO_PERSONAL_CERRAR"});
    personalInfoFrame_->hide();

    LoadFrameSkin(formularyFrame_, SkinPath("skin_formulario.ini"));
    formularyFrame_->move(45, 195);
    formularyFrame_->ScrollBox1()->setGeometry(207, 60, 512, 216);
    formularyFrame_->ScrollBox1()->hide();
    formularyFrame_->SubSkinFrame2()->hide();
    formularyFrame_->SetValidButtons({"FORMULARIO_CERRAR"});
    formularyFrame_->hide();
    // The list of subjects is a frame inside the formulary with a skin of its own, so it needs its
    // own loading, valid buttons and click connection; those of the outer frame do not cover it.
    SkinFrame* subjects = formularyFrame_->SubSkinFrame1();
    LoadFrameSkin(subjects, SkinPath("skin_formulario_nivel1.ini"));
    subjects->move(11, 62);
    subjects->SetValidButtons({"FORMULARIO_NIVEL1_CONSTANTES", "FORMULARIO_NIVEL1_FISICA",
                               "FORMULARIO_NIVEL1_MATEMATICAS", "FORMULARIO_NIVEL1_EQUIVALENCIAS"});
    subjects->show();

    LoadFrameSkin(calculatorFrame_, SkinPath("skin_calculadora.ini"));
    calculatorFrame_->move(373, 271);
    calculatorFrame_->SetValidButtons(kCalculatorKeys + QStringList{"CALCULADORA_CERRAR"});
    calculatorFrame_->hide();
    // The calculator's keys go to the calculator; its × is a shell command.
    connect(calculatorFrame_->Skin(), &SkinForm::OnMouseUpNotify, this,
            [this](const QString& id, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                // The signal also fires for digits and operators. Only the close area is passed
                // on, so that a digit is not handled as a window command as well.
                if (id.compare(QLatin1String("CALCULADORA_CERRAR"), Qt::CaseInsensitive) == 0) HotAreaClick(id);
            });

    LoadFrameSkin(clockFrame_, SkinPath("skin_reloj.ini"));
    clockFrame_->Skin()->SetEasyMove(false);
    clockFrame_->move(21, 45);
    clockFrame_->SetValidButtons({"RELOJ_TIEMPO", "RELOJ_PAQUETES"});
    clockFrame_->show();

    // Every frame but the calculator reports its clicks here.
    for (SkinForm* skin : {itemNumberFrame_->Skin(), menuFrame_->Skin(), helpFrame_->Skin(), guideFrame_->Skin(),
                            finishFrame_->Skin(), personalInfoFrame_->Skin(), formularyFrame_->Skin(),
                            subjects->Skin(), clockFrame_->Skin()}) {
        // The id alone selects the command; the mouse button, modifiers and position are dropped.
        // The calculator is missing from this list because its own connection above filters the
        // ids, and adding it here would run its close command twice.
        connect(skin, &SkinForm::OnMouseUpNotify, this,
                [this](const QString& id, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { HotAreaClick(id); });
    }
}

// Counts the slides, shows the first and puts the window into its guide state, with the grid and
// item counter out of the way. It throws SkinLoadError when the first slide cannot be shown.
void ExamWindow::OpenGuide() {
    QDir slides(SkinPath("Guia"));
    // This is the number of matching files, not the highest slide number: twelve files give "1 de
    // 12" whatever their numbers are. Hidden and system files count too.
    slideCount_ = static_cast<int>(
        slides.entryList({"Diapositiva*.jpg"}, QDir::Files | QDir::Hidden | QDir::System).size());
    if (slideCount_ > 0)
        guideFrame_->SetAreaText("AYUDA_NUM_DIAPOSITIVA", 1, QStringLiteral("1 de %1").arg(slideCount_));
    const QPixmap first(SkinPath("Guia/Diapositiva1.jpg"));
    // A pixmap is null both when the file is missing and when it cannot be decoded. An empty slide
    // folder therefore also ends here, even though a count of 0 was accepted above.
    if (first.isNull()) throw SkinLoadError("Guia/Diapositiva1.jpg");
    guideFrame_->SetPicture(first);
    currentSlide_ = 1;
    SizeScrollBoxToPicture(guideFrame_);
    guideFrame_->ScrollBox1()->move(20, 60);
    guideFrame_->ScrollBox1()->show();
    guideFrame_->show();
    // The grid is disabled as well as hidden. FocusWorkArea and FocusNextRegion test for both, so
    // the keyboard focus stays off it while the guide is open.
    grid_->hide();
    grid_->setEnabled(false);
    itemNumberFrame_->hide();
    // RunMenuShortcut asks the menu skin whether an id is valid, so this list governs the function
    // keys as well as the mouse.
    menuFrame_->SetValidButtons({"MENU_HORIZONTAL_GUIA"});
    menuFrame_->Skin()->SetAreaState("MENU_HORIZONTAL_GUIA", true);
    menuFrame_->Skin()->RedrawSkin();
}

// Prepares the personal data panel, has the candidate identified and then restores the time
// already used. The steps after IdentifyCandidate need the results file it opens, so they cannot
// move above it.
bool ExamWindow::EnterExam() {
    menuFrame_->Skin()->SetAreaText("MENU_HORIZONTAL_NOMBRE", 1, DecodeCp1252(ticket_));
    menuFrame_->Skin()->SetAreaText("MENU_HORIZONTAL_NOMBRE", 2, QString());
    // The panel's layout: the photo on the left, the seven lines of text beside it.
    for (int i = 1; i <= 7; ++i) {
        QLabel* label = personalInfoFrame_->Label(i);
        // Rows are 28 pixels apart and 24 high: label 1 starts at 64 and label 7 at 64 + 28 * 6 =
        // 232. Only the first has text now, the placeholder ticket.
        label->setGeometry(164, 64 + 28 * (i - 1), 236, 24);
        label->setStyleSheet(QStringLiteral("color: #E8EEF6; font: bold 11pt 'Arial';"));
        label->setText(i == 1 ? DecodeCp1252(ticket_) : QString());
        label->raise();
        label->show();
    }
    QLabel* photo = personalInfoFrame_->Image1();
    // The photo is optional: without the file the label simply gets no picture.
    if (QFileInfo::exists(SkinPath("Foto.png"))) photo->setPixmap(QPixmap(SkinPath("Foto.png")));
    photo->setScaledContents(true);
    photo->setGeometry(20, 60, 125, 150);
    photo->raise();
    photo->show();

    clockStart_ = 0;
    // A false result also covers a candidate who leaves the dialog without starting. The failures
    // inside have shown their specific message already, and this one follows it and requests the
    // close.
    if (!IdentifyCandidate()) {
        Fatal(MessageKind::Error, QStringLiteral("ERROR FATAL."));
        return false;
    }
    store_->LogEvent("\"MSG03: Entrar nuevamente al examen.\",FICHA," + ticket_ + ",GUID," + services_.runIdentifier +
                     ",HARDWAREID,");
    const QByteArrayList& info = store_->ExamInfo();
    // The second entry holds the minutes used before a restart. A missing or unreadable value
    // counts as 0, and so does a negative one: cast directly, -3 would become 4294967293 minutes.
    elapsedMinutes_ = info.size() >= 2 ? static_cast<quint32>(std::max(0, ParseIntOr(info[1], 0))) : 0;
    // Comes after elapsedMinutes_ is restored, and after IdentifyCandidate has called
    // SetUpTimeLimit.
    if (!ResumeTimeLimit()) return false;
    // The candidate sees the guide from here on: its viewing time counts from now.
    guideLog_.NoteShown(Now());
    return true;
}

// Takes the candidate from the start dialog to an open results file: ticket, first copy of the
// package if needed, opening, time limit, repair, media and grid. The order matters, because
// ResultsPath() depends on ticket_ and everything after OpenResults works on store_. Missing media
// does not stop it.
bool ExamWindow::IdentifyCandidate() {
    StartDialogRequest request{workFolder_,          services_.installFolder,   config_.title,
                               config_.ticketCaption, config_.nameCaption,       config_.programmeCaption,
                               config_.instructions};
    StartDialogResult result;
    try {
        // The FormatError handler must stay ahead of the general one, which would otherwise catch
        // a damaged programme file and report it as unreadable.
        result = services_.startDialog->Run(this, request);
    } catch (const FormatError&) {
        Show(MessageKind::Error,
             QStringLiteral("Error: El archivo de carreras Veldan2.dat está dañado. Llame al personal del examen."));
        return false;
    } catch (const std::exception&) {
        Show(MessageKind::Error,
             QStringLiteral("Error: No se puede leer el archivo de carreras Veldan2.dat. Llame al personal del examen."));
        return false;
    }
    if (!result.start) return false;
    // The dialog is gone: the keyboard comes back to the exam window (without a window manager
    // nobody else gives it back, and the menu's shortcuts only answer in the active window).
    activateWindow();

    // Stored before it is checked, since the tests below go through ResultsPath(), which reads
    // ticket_. A refused ticket ends the start-up, so it is not used for a file.
    ticket_ = result.ticket;
    // The ticket names the results file: one that could leave the work folder is refused.
    if (!IsSafeFileName("F" + ticket_ + ".dat")) {
        Show(MessageKind::Error, QStringLiteral("No se encuentra el archivo Ficha, intelo de nuevo."));
        return false;
    }
    // The programme chooses the package only for the first copy; a results file carries on.
    if (!QFileInfo::exists(ResultsPath()) && !CopyPackageOnFirstStart(result.programmeNumber)) return false;
    if (!QFileInfo::exists(ResultsPath())) {
        Show(MessageKind::Error, QStringLiteral("No se encuentra el archivo Ficha, intelo de nuevo."));
        return false;
    }
    if (!OpenResults()) return false;
    // The programme chosen in the dialog sets the limit even when an existing results file is
    // carried on, although it no longer chooses the package.
    SetUpTimeLimit(result.programmeNumber);
    if (!store_->UnreadableSideFiles().isEmpty()) {
        // The repair replaces the results file at the next write: the damaged one is kept beside
        // it for the exam office.
        const QString copy = ResultsPath() + QDateTime::currentDateTime().toString(QStringLiteral(".'danado'-yyyyMMdd-HHmmss"));
        // The copy must be taken before RepairSideFiles runs. If it fails, the cause is logged and
        // the start-up goes on to the repair. In the name's pattern, the quotes stop Qt from
        // reading letters of the word as date fields.
        try {
            WriteFileAtomically(copy, ReadWholeFile(ResultsPath()));
        } catch (const std::exception& e) {
            LogTechnical(QString::fromUtf8(e.what()));
        }
    }
    // The callback works out an item's score from its stored document. It answers nullopt instead
    // of letting an exception out, so one document that cannot be scored does not break off the
    // repair of the others.
    const QByteArrayList rebuilt = store_->RepairSideFiles([](const QByteArray& document) -> std::optional<double> {
        try {
            return ParseFloat(StoredScoreText(document));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
    if (!rebuilt.isEmpty()) {
        LogTechnical("rebuilt unreadable side files: " + DecodeCp1252(rebuilt.join(", ")));
        Show(MessageKind::Warning, QStringLiteral("El archivo de resultados %1 tenía dañado %2; se rehizo y el examen "
                                                  "sigue. Llame al personal del examen.")
                                       .arg(QFileInfo(ResultsPath()).fileName(), DecodeCp1252(rebuilt.join(", "))));
    }
    // The log text is in Windows-1252 bytes, where F3 is the accented o. The space after it
    // matters: a hex escape takes in every hex digit that follows.
    store_->LogEvent("\"MSG09: Se carg\xF3 ficha local.\"," + ticket_ + ",PRUEBAT1,GUID," + services_.runIdentifier +
                     ",HARDWAREID,");
    ExportMediaReporting();
    store_->SetExamInfo(1, ticket_);
    SetUpGrid(store_->ItemCount());
    // Replaces the placeholder ticket that EnterExam put in the menu and the panel before the
    // dialog ran.
    menuFrame_->Skin()->SetAreaText("MENU_HORIZONTAL_NOMBRE", 1, DecodeCp1252(ticket_));
    menuFrame_->Skin()->SetAreaText("MENU_HORIZONTAL_NOMBRE", 2, QString());
    personalInfoFrame_->Label1()->setText(DecodeCp1252(ticket_));
    return true;
}

namespace {

enum class PackageFault { None, Damaged, TooManyItems };

// Whether an opened package can be taken: it opened with our password and has an item table of
// 1 to 180 items (the grid's buttons); with `everyDocument`, every item document reads too.
PackageFault CheckPackage(const PackageStore& store, bool opened, bool everyDocument) {
    // The order of the tests matters: the container is looked at only once the package has opened.
    // An empty item table counts as damage.
    if (!opened || !store.ItemContainer()->PasswordMatches() || store.ItemCount() == 0) return PackageFault::Damaged;
    if (store.ItemCount() > kGridButtons) return PackageFault::TooManyItems;
    MemoryStream document;
    // The flag stands in the loop condition, so without it no document is read. The first copy is
    // checked in full. Reopened results skip this, and ScanAnsweredItems later counts an item it
    // cannot read as unanswered.
    for (int n = 1; everyDocument && n <= store.ItemCount(); ++n)
        if (!store.ReadItem(n, document)) return PackageFault::Damaged;
    return PackageFault::None;
}

// Call it only with a real fault, since anything but TooManyItems gets the damage message. The
// item count is used for the TooManyItems text alone.
QString PackageFaultMessage(PackageFault fault, const QString& file, int items) {
    if (fault == PackageFault::TooManyItems)
        return QStringLiteral("El examen %1 tiene %2 reactivos y este programa admite como máximo %3. Llame al "
                              "personal del examen.")
            .arg(file)
            .arg(items)
            .arg(kGridButtons);
    return QStringLiteral("El archivo %1 está dañado y no se puede abrir. Llame al personal del examen.").arg(file);
}

}  // namespace

// Gives a new ticket its results file, which starts as an unchanged copy of the programme's
// package. The package is read, checked in full in memory and only then written, so a refused
// package leaves no results file behind.
bool ExamWindow::CopyPackageOnFirstStart(const QByteArray& programmeNumber) {
    const auto programme = ParseInt(programmeNumber);
    if (!programme || *programme < 1) {
        Show(MessageKind::Error, QStringLiteral("No se puede grabar Ficha, intentelo de nuevo."));
        return false;
    }
    // Numbers 0 to 3 belong to the configuration, the ticket registry, the programme list and the
    // media, so programme 1 uses Veldan4.dat and programme 2 uses Veldan5.dat.
    const QString name = QStringLiteral("Veldan%1.dat").arg(*programme + 3);
    QByteArray package;
    try {
        package = ReadWholeFile(InstallPath(name));
    } catch (const std::exception& e) {
        LogTechnical(QString::fromUtf8(e.what()));
        Show(MessageKind::Error, QStringLiteral("No se encuentra el examen de su carrera (%1). Llame al personal del "
                                                "examen.")
                                     .arg(name));
        return false;
    }
    // A package that does not open is never copied: the results file would be a copy of the damage.
    PackageStore probe;
    // Opened in a temporary store, so store_ is untouched until OpenResults reads the copy back
    // from disk.
    const bool opened = probe.OpenPackage(package, services_.keys.containerPassword);
    if (const PackageFault fault = CheckPackage(probe, opened, true); fault != PackageFault::None) {
        Show(MessageKind::Error, PackageFaultMessage(fault, name, probe.ItemCount()));
        return false;
    }
    try {
        WriteFileAtomically(ResultsPath(), package);
    } catch (const std::exception& e) {
        LogTechnical(QString::fromUtf8(e.what()));
        Show(MessageKind::Error, QStringLiteral("No se puede grabar Ficha, intentelo de nuevo (%1).").arg(WriteCause(e)));
        return false;
    }
    return true;
}

// Loads the results file, freshly copied or from an earlier run, into the window's store_. Both
// cases pass through here, so the same password and item count checks apply to each.
bool ExamWindow::OpenResults() {
    const QString file = QFileInfo(ResultsPath()).fileName();
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(ResultsPath());
    } catch (const std::exception& e) {
        LogTechnical(QString::fromUtf8(e.what()));
        Show(MessageKind::Error,
             QStringLiteral("No se puede leer el archivo de resultados %1. Llame al personal del examen.").arg(file));
        return false;
    }
    // A damaged results file is left as it is for the exam office.
    const bool opened = store_->OpenPackage(bytes, services_.keys.containerPassword);
    // A refused file may still have been loaded into store_. packageOpen_ is set only after this
    // check, so it is the flag that tells whether the results were accepted.
    if (const PackageFault fault = CheckPackage(*store_, opened, false); fault != PackageFault::None) {
        Show(MessageKind::Error, PackageFaultMessage(fault, file, store_->ItemCount()));
        return false;
    }
    packageOpen_ = true;
    return true;
}

// Unpacks the pictures and readings of the items into DATOS_TEMP. It returns nothing because no
// failure here stops the exam: the candidate gets a message and goes on without them.
void ExamWindow::ExportMediaReporting() {
    const QString media = InstallPath("Veldan3.dat");
    if (!QFileInfo(media).isFile()) {
        Show(MessageKind::Information, QStringLiteral("No se encuentra el archivo Veldan3.dat: los reactivos se verán sin "
                                                      "imágenes ni lecturas. Llame al personal del examen."));
        return;
    }
    try {
        // The container is asked about its password only if OpenMedia succeeded. Either failure
        // throws FormatError, which the general handler below reports as a file that cannot be
        // loaded.
        if (!store_->OpenMedia(ReadWholeFile(media), services_.keys.containerPassword) ||
            !store_->MediaContainer()->PasswordMatches())
            throw FormatError("the media container does not open");
        const QString temp = QDir(workFolder_).filePath("DATOS_TEMP");
        QDir().mkpath(temp);
        // The folder goes with its trailing slash, in the same form ScanAnsweredItems uses when it
        // looks at the item documents.
        store_->ExportMedia(temp + '/');
    } catch (const FileWriteError& e) {
        // A failed write gets its own handler, placed first, because the fault then lies with the
        // work folder and its cause can be shown; the other message blames the media file.
        LogTechnical(QString::fromUtf8(e.what()));
        Show(MessageKind::Warning, QStringLiteral("No se pudieron preparar las imágenes y lecturas de los reactivos (%1). "
                                                  "Llame al personal del examen.")
                                       .arg(WriteCause(e)));
    } catch (const std::exception& e) {
        LogTechnical(QString::fromUtf8(e.what()));
        Show(MessageKind::Information, QStringLiteral("No se puede cargar el archivo Veldan3.dat: los reactivos se verán "
                                                      "sin imágenes ni lecturas. Llame al personal del examen."));
    }
}

// Lays out the full set of buttons and enables only the first count of them, then restores each
// item's saved state and its answered look. The redraw comes last so that it shows both. Needs the
// results file open in store_.
void ExamWindow::SetUpGrid(int count) {
    grid_->SetButtonCount(kGridButtons);
    grid_->SetEnabledCount(count);
    for (int i = 1; i <= store_->ItemCount(); ++i) {
        // Only the stored states "1" and "2" are carried over to the grid. Any other text, an
        // empty one included, leaves the cell's value as it was.
        const QByteArray state = store_->ItemState(i);
        if (state == "1") grid_->StoreValue(i, 1);
        else if (state == "2") grid_->StoreValue(i, 2);
    }
    ScanAnsweredItems();
    grid_->RedrawAll();
}

}  // namespace veldan
