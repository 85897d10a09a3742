// The commands of the skinned panels: one table of hot-area names, the panel toggles with their
// view logs, the guide's slides, the finish window and the counter's arrows.
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <array>

#include "app/TFExamen.h"
#include "data/Paquetes.h"
#include "grid/Nmalla2.h"
#include "items/TFReactivo.h"
#include "skin/CalculadoraSkinFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

// Turns clicks on the skinned frames into commands, and shows, hides and restores the panels
// around the exam. A click arrives as an area name, is looked up in one table and runs a small
// lambda that calls the matching method. The tool panels go through TogglePanel, which records
// their visibility in flags; ToggleGuide reads these flags to put the panels back when the guide
// closes. Finishing grades and stores first, and asks the window to close only if no exception
// came back.
void TFExamen::HotAreaClick(const QString& name) {
    using Command = void (*)(TFExamen&);
    // The lambdas capture nothing, so they convert to plain function pointers and one static table
    // can serve any window, which is passed in as the argument. Being written inside a member
    // function, they may call private methods.
    struct Entry {
        const char* name;
        Command run;  // nullptr: the name is known and does nothing
    };
    // The size must equal the number of rows: an extra row does not compile, and a missing one
    // leaves an entry whose name is null.
    static const std::array<Entry, 29> table = {{
        {"CALCULADORA_CERRAR", [](TFExamen& w) { w.ToggleCalculator(); }},
        {"FINALIZAR_ACEPTAR", [](TFExamen& w) { w.FinishCommand(); }},
        {"FINALIZAR_CANCELAR", [](TFExamen& w) { w.ToggleFinishWindow(); }},
        {"FORMULARIO_CERRAR", [](TFExamen& w) { w.ToggleFormulary(); }},
        {"FORMULARIO_NIVEL1_MATEMATICAS",
         [](TFExamen& w) { w.FormularyPage("FormularioMatematicas.png", "MATEMATICAS", true); }},
        {"FORMULARIO_NIVEL1_FISICA", [](TFExamen& w) { w.FormularyPage("FormularioFisica.png", "FISICA", false); }},
        {"FORMULARIO_NIVEL1_EQUIVALENCIAS",
         [](TFExamen& w) { w.FormularyPage("FormularioEquivalencias.png", "EQUIVALENCIAS", false); }},
        {"FORMULARIO_NIVEL1_DIFERENCIACION", nullptr},
        {"FORMULARIO_NIVEL1_GEOMETRIA", nullptr},
        {"FORMULARIO_NIVEL1_INTEGRACION", nullptr},
        {"FORMULARIO_NIVEL1_TRIGONOMETRIA", nullptr},
        {"FORMULARIO_NIVEL1_MATRICES", nullptr},
        {"INFO_PERSONAL_CERRAR", [](TFExamen& w) { w.TogglePersonalPanel(); }},
        {"MENU_HORIZONTAL_RESPONDER", [](TFExamen& w) { w.ToggleHelp(); }},
        {"MENU_HORIZONTAL_GUIA", [](TFExamen& w) { w.ToggleGuide(); }},
        {"MENU_HORIZONTAL_FORMULARIO", [](TFExamen& w) { w.ToggleFormulary(); }},
        {"MENU_HORIZONTAL_CALCULADORA", [](TFExamen& w) { w.ToggleCalculator(); }},
        {"MENU_HORIZONTAL_NOMBRE", [](TFExamen& w) { w.TogglePersonalPanel(); }},
        {"MENU_HORIZONTAL_FINALIZAR", [](TFExamen& w) { w.ToggleFinishWindow(); }},
        {"NUM_REAC_IZQ", [](TFExamen& w) { w.grid_->KeyMove(TNMalla2::kKeyLeft); }},
        {"NUM_REAC_DER", [](TFExamen& w) { w.grid_->KeyMove(TNMalla2::kKeyRight); }},
        {"RELOJ_TIEMPO", nullptr},
        {"AYUDA_INTERFAZ_CERRAR", [](TFExamen& w) { w.ToggleHelp(); }},
        {"AYUDA_CERRAR", [](TFExamen& w) { w.ToggleGuide(); }},
        {"RELOJ_PAQUETES", nullptr},
        {"FORMULARIO_NIVEL1_CONSTANTES",
         [](TFExamen& w) { w.FormularyPage("FormularioConstantes.png", "CONSTANTES", false); }},
        {"AYUDA_SIGUIENTE", [](TFExamen& w) { w.NextSlide(); }},
        {"AYUDA_ANTERIOR", [](TFExamen& w) { w.PreviousSlide(); }},
        {"NUM_REAC", [](TFExamen& w) { w.MarkSelectedItem(); }},
    }};
    for (const Entry& entry : table) {
        // Whole names are compared, without regard to case, so NUM_REAC does not catch a click on
        // NUM_REAC_IZQ.
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            if (entry.run) entry.run(*this);
            return;
        }
    }
}

void TFExamen::SetMenuButton(const QString& id, bool on) {
    menuFrame_->Skin()->SetAreaState(id, on);
    menuFrame_->Skin()->RedrawSkin();
}

// Visibility is read back after the change because isVisible is also false while a parent is
// hidden; the flag, the log and the menu button then agree on what is really on screen. The panel
// is raised since it shares panel1_ with overlapping siblings. A null log means that the view is
// not recorded.
void TFExamen::TogglePanel(QWidget* panel, bool& remembered, const QString& menuId, ViewLog* log) {
    panel->setVisible(!panel->isVisible());
    remembered = panel->isVisible();
    if (remembered) panel->raise();
    if (log) {
        if (remembered) log->Opened(Now());
        else log->Closed(Now());
    }
    SetMenuButton(menuId, remembered);
}

void TFExamen::ToggleCalculator() {
    TogglePanel(calculadoraFrame_, calculatorWasVisible_, "MENU_HORIZONTAL_CALCULADORA");
}

void TFExamen::ToggleFormulary() {
    TogglePanel(formularioFrame_, formularyWasVisible_, "MENU_HORIZONTAL_FORMULARIO", &formularyLog_);
}

// Adds the word to the log once in either case; pictureFirst only decides whether that happens
// before or after the picture is loaded.
void TFExamen::FormularyPage(const QString& picture, const QByteArray& word, bool pictureFirst) {
    if (!pictureFirst) formularyLog_.Add(word);
    formularioFrame_->SetPicture(QPixmap(SkinPath(picture)));
    if (pictureFirst) formularyLog_.Add(word);
    formularioFrame_->ScrollBox1()->show();
}

void TFExamen::TogglePersonalPanel() {
    TogglePanel(infoPersonalFrame_, personalWasVisible_, "MENU_HORIZONTAL_NOMBRE");  // no log
}

void TFExamen::ToggleHelp() {
    TogglePanel(ayudaFrame_, helpWasVisible_, "MENU_HORIZONTAL_RESPONDER", &helpLog_);
}

// Opening the guide hides the tool panels directly, without going through TogglePanel, so the
// WasVisible_ flags keep the state from before and closing can restore it. The menuHad flags do
// the same for the menu's valid buttons.
void TFExamen::ToggleGuide() {
    const bool wasOpen = guiaFrame_->isVisible();
    grid_->setVisible(wasOpen);
    grid_->setEnabled(wasOpen);
    guiaFrame_->setVisible(!wasOpen);
    numReacFrame_->setVisible(wasOpen);
    TSkinForm* menu = menuFrame_->Skin();
    if (!wasOpen) {
        guiaFrame_->raise();
        formularioFrame_->hide();
        calculadoraFrame_->hide();
        ayudaFrame_->hide();
        infoPersonalFrame_->hide();
        // The list has to be taken before SetValidButtons replaces it. If the item does not allow
        // the calculator, its button is missing here, menuHadCalculator_ becomes false and the
        // button stays out after the guide closes.
        const QStringList valid = menuFrame_->ValidButtons();
        const auto had = [&valid](const char* id) { return valid.contains(QLatin1String(id), Qt::CaseInsensitive); };
        menuHadFormulary_ = had("MENU_HORIZONTAL_FORMULARIO");
        menuHadCalculator_ = had("MENU_HORIZONTAL_CALCULADORA");
        menuHadHelp_ = had("MENU_HORIZONTAL_RESPONDER");
        menuHadName_ = had("MENU_HORIZONTAL_NOMBRE");
        // While the guide is open its own button is the only valid one in the menu, so no other
        // panel can be toggled from there.
        menuFrame_->SetValidButtons({"MENU_HORIZONTAL_GUIA"});
        for (const char* id : {"MENU_HORIZONTAL_FORMULARIO", "MENU_HORIZONTAL_CALCULADORA", "MENU_HORIZONTAL_RESPONDER",
                               "MENU_HORIZONTAL_NOMBRE"})
            menu->SetAreaState(id, false);
        guideLog_.Opened(Now());
    } else {
        formularioFrame_->setVisible(formularyWasVisible_);
        calculadoraFrame_->setVisible(calculatorWasVisible_);
        ayudaFrame_->setVisible(helpWasVisible_);
        infoPersonalFrame_->setVisible(personalWasVisible_);
        // GUIA and FINALIZAR come back unconditionally; the other four return only if they were
        // valid when the guide opened.
        QStringList valid = {"MENU_HORIZONTAL_GUIA", "MENU_HORIZONTAL_FINALIZAR"};
        if (menuHadName_) valid << "MENU_HORIZONTAL_NOMBRE";
        if (menuHadFormulary_) valid << "MENU_HORIZONTAL_FORMULARIO";
        if (menuHadCalculator_) valid << "MENU_HORIZONTAL_CALCULADORA";
        if (menuHadHelp_) valid << "MENU_HORIZONTAL_RESPONDER";
        menuFrame_->SetValidButtons(valid);
        menu->SetAreaState("MENU_HORIZONTAL_FORMULARIO", formularyWasVisible_);
        menu->SetAreaState("MENU_HORIZONTAL_CALCULADORA", calculatorWasVisible_);
        menu->SetAreaState("MENU_HORIZONTAL_RESPONDER", helpWasVisible_);
        menu->SetAreaState("MENU_HORIZONTAL_NOMBRE", personalWasVisible_);
        guideLog_.Closed(Now());
        // Works only because the grid was shown and enabled at the top: a disabled widget does not
        // accept focus.
        grid_->setFocus();
    }
    // Also redraws the menu, which makes the area states set in either branch visible.
    SetMenuButton("MENU_HORIZONTAL_GUIA", guiaFrame_->isVisible());
}

// Sets currentSlide_, which the callers test afterwards to choose the buttons. Slide 4 of 9 loads
// Diapositiva4.jpg, logs DIAPOSITIVA_4 and shows "4 de 9".
void TFExamen::ShowSlide(int slide) {
    currentSlide_ = slide;
    guiaFrame_->SetPicture(QPixmap(SkinPath(QStringLiteral("Guia/Diapositiva%1.jpg").arg(slide))));
    guideLog_.Add("DIAPOSITIVA_" + QByteArray::number(slide));
    guiaFrame_->SetAreaText("AYUDA_NUM_DIAPOSITIVA", 1, QStringLiteral("%1 de %2").arg(slide).arg(slideCount_));
}

// Stops at the last slide. With 5 slides, a click on slide 4 shows 5 and then drops
// AYUDA_SIGUIENTE, because the test below sees the updated currentSlide_.
void TFExamen::NextSlide() {
    if (slideCount_ >= currentSlide_ + 1) ShowSlide(currentSlide_ + 1);
    if (currentSlide_ == slideCount_)
        guiaFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    else
        guiaFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
}

// Mirrors NextSlide at the other end: going from slide 2 to 1 drops AYUDA_ANTERIOR, and at slide 1
// no slide is loaded or logged.
void TFExamen::PreviousSlide() {
    if (currentSlide_ - 1 > 0) ShowSlide(currentSlide_ - 1);
    if (currentSlide_ == 1)
        guiaFrame_->SetValidButtons({"AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    else
        guiaFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
}

void TFExamen::HideAllPanels() {
    grid_->hide();
    grid_->setEnabled(false);
    // The element type is spelled out because the frames have different classes, and a braced list
    // of mixed pointer types has no type to deduce.
    for (QWidget* panel : std::initializer_list<QWidget*>{pnlPreview_, relojFrame_, calculadoraFrame_, formularioFrame_,
                                                          infoPersonalFrame_, guiaFrame_, ayudaFrame_, numReacFrame_})
        panel->hide();
    QCoreApplication::processEvents();
}

// Opening hides the exam panels; closing brings back the grid, the clock and the counter. Once
// finished_ is set, both directions keep them hidden, so the candidate cannot return to the items.
void TFExamen::ToggleFinishWindow() {
    if (!finalizarFrame_->isVisible() || finished_) {
        HideAllPanels();
    } else {
        // Before the first item is chosen there is no form, so the empty preview stays hidden.
        if (currentItem_ != 0) pnlPreview_->show();
        grid_->show();
        grid_->setEnabled(true);
        relojFrame_->show();
        numReacFrame_->show();
    }
    // The test at the top needed the old visibility, so the window itself is switched only after
    // the panels around it.
    finalizarFrame_->setVisible(!finalizarFrame_->isVisible());
    if (finalizarFrame_->isVisible()) finalizarFrame_->raise();
    SetMenuButton("MENU_HORIZONTAL_FINALIZAR", finalizarFrame_->isVisible());
}

// GradeAndLog has to run first, since FinishExam destroys the form that the grade comes from.
void TFExamen::FinishCommand() {
    GradeAndLog();
    // Set before FinishExam so that a clock tick or an autosave arriving during the final store
    // does not restart the timer or write again. It stays set if the write fails.
    finished_ = true;
    reloj_.stop();
    autosave_.stop();
    try {
        FinishExam();
    } catch (const std::exception& e) {
        // The results could not be written: the window stays open (clock stopped) so that the
        // candidate can call for help; nothing in memory is lost.
        Show(MessageKind::Error, QStringLiteral("No se pudieron guardar los resultados: ") + QString::fromUtf8(e.what()));
        return;
    }
    emit CloseRequested();
}

}  // namespace veldan
