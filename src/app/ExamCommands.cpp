// The commands of the skinned panels: one table of hot-area names, the panel toggles with their
// view logs, the guide's slides, the finish window and the counter's arrows.
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <array>

#include "app/ExamWindow.h"
#include "app/FinishSummary.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/ItemForm.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {

// Looks the name up without regard to case and runs its command on this window. An unlisted name
// ends the same way as one listed with nullptr: nothing happens.
void ExamWindow::HotAreaClick(const QString& name) {
    using Command = void (*)(ExamWindow&);
    struct Entry {
        const char* name;
        Command run;  // nullptr: the name is known and does nothing
    };
    // The array size must be kept in step with the rows: one row too many does not compile, one
    // too few leaves an entry with a null name. The lambdas capture nothing, which lets them
    // convert to plain function pointers, and being written inside a member function they may use
    // private members such as grid_.
    static const std::array<Entry, 29> table = {{
        {"CALCULADORA_CERRAR", [](ExamWindow& w) { w.ToggleCalculator(); }},
        {"FINALIZAR_ACEPTAR", [](ExamWindow& w) { w.FinishCommand(); }},
        {"FINALIZAR_CANCELAR", [](ExamWindow& w) { w.ToggleFinishWindow(); }},
        {"FORMULARIO_CERRAR", [](ExamWindow& w) { w.ToggleFormulary(); }},
        {"FORMULARIO_NIVEL1_MATEMATICAS",
         [](ExamWindow& w) { w.FormularyPage("FormularioMatematicas.png", "MATEMATICAS", true); }},
        {"FORMULARIO_NIVEL1_FISICA", [](ExamWindow& w) { w.FormularyPage("FormularioFisica.png", "FISICA", false); }},
        {"FORMULARIO_NIVEL1_EQUIVALENCIAS",
         [](ExamWindow& w) { w.FormularyPage("FormularioEquivalencias.png", "EQUIVALENCIAS", false); }},
        {"FORMULARIO_NIVEL1_DIFERENCIACION", nullptr},
        {"FORMULARIO_NIVEL1_GEOMETRIA", nullptr},
        {"FORMULARIO_NIVEL1_INTEGRACION", nullptr},
        {"FORMULARIO_NIVEL1_TRIGONOMETRIA", nullptr},
        {"FORMULARIO_NIVEL1_MATRICES", nullptr},
        {"INFO_PERSONAL_CERRAR", [](ExamWindow& w) { w.TogglePersonalPanel(); }},
        {"MENU_HORIZONTAL_RESPONDER", [](ExamWindow& w) { w.ToggleHelp(); }},
        {"MENU_HORIZONTAL_GUIA", [](ExamWindow& w) { w.ToggleGuide(); }},
        {"MENU_HORIZONTAL_FORMULARIO", [](ExamWindow& w) { w.ToggleFormulary(); }},
        {"MENU_HORIZONTAL_CALCULADORA", [](ExamWindow& w) { w.ToggleCalculator(); }},
        {"MENU_HORIZONTAL_NOMBRE", [](ExamWindow& w) { w.TogglePersonalPanel(); }},
        {"MENU_HORIZONTAL_FINALIZAR", [](ExamWindow& w) { w.ToggleFinishWindow(); }},
        {"NUM_REAC_IZQ", [](ExamWindow& w) { w.grid_->KeyMove(NavigationGrid::kKeyLeft); }},
        {"NUM_REAC_DER", [](ExamWindow& w) { w.grid_->KeyMove(NavigationGrid::kKeyRight); }},
        {"RELOJ_TIEMPO", nullptr},
        {"AYUDA_INTERFAZ_CERRAR", [](ExamWindow& w) { w.ToggleHelp(); }},
        {"AYUDA_CERRAR", [](ExamWindow& w) { w.ToggleGuide(); }},
        {"RELOJ_PAQUETES", nullptr},
        {"FORMULARIO_NIVEL1_CONSTANTES",
         [](ExamWindow& w) { w.FormularyPage("FormularioConstantes.png", "CONSTANTES", false); }},
        {"AYUDA_SIGUIENTE", [](ExamWindow& w) { w.NextSlide(); }},
        {"AYUDA_ANTERIOR", [](ExamWindow& w) { w.PreviousSlide(); }},
        {"NUM_REAC", [](ExamWindow& w) { w.MarkSelectedItem(); }},
    }};
    for (const Entry& entry : table) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            if (entry.run) entry.run(*this);
            return;
        }
    }
}

// Sets one button's state and redraws the menu skin. Code that changes several buttons can set the
// others directly and finish with this call, as ToggleGuide does, for a single redraw.
void ExamWindow::SetMenuButton(const QString& id, bool on) {
    menuFrame_->Skin()->SetAreaState(id, on);
    menuFrame_->Skin()->RedrawSkin();
}

// Flips the panel by its actual visibility and writes the outcome to `remembered`, the caller's
// member that ToggleGuide later reads to put the panel back. The log is optional: with nullptr the
// opening and closing go unrecorded.
void ExamWindow::TogglePanel(QWidget* panel, bool& remembered, const QString& menuId, ViewLog* log) {
    panel->setVisible(!panel->isVisible());
    remembered = panel->isVisible();
    if (remembered) panel->raise();
    if (log) {
        if (remembered) log->Opened(Now());
        else log->Closed(Now());
    }
    SetMenuButton(menuId, remembered);
}

void ExamWindow::ToggleCalculator() {
    TogglePanel(calculatorFrame_, calculatorWasVisible_, "MENU_HORIZONTAL_CALCULADORA");
}

void ExamWindow::ToggleFormulary() {
    TogglePanel(formularyFrame_, formularyWasVisible_, "MENU_HORIZONTAL_FORMULARIO", &formularyLog_);
}

// The word is logged exactly once for each call; pictureFirst only decides whether that comes
// after or before the picture is loaded and set.
void ExamWindow::FormularyPage(const QString& picture, const QByteArray& word, bool pictureFirst) {
    if (!pictureFirst) formularyLog_.Add(word);
    formularyFrame_->SetPicture(QPixmap(SkinPath(picture)));
    if (pictureFirst) formularyLog_.Add(word);
    formularyFrame_->ScrollBox1()->show();
}

void ExamWindow::TogglePersonalPanel() {
    TogglePanel(personalInfoFrame_, personalWasVisible_, "MENU_HORIZONTAL_NOMBRE");  // no log
}

void ExamWindow::ToggleHelp() {
    TogglePanel(helpFrame_, helpWasVisible_, "MENU_HORIZONTAL_RESPONDER", &helpLog_);
}

// Swaps between the guide and the exam view. The state before the click, wasOpen, is also the new
// visibility of the grid and the item number, so those are never shown together with the guide by
// this method.
void ExamWindow::ToggleGuide() {
    const bool wasOpen = guideFrame_->isVisible();
    grid_->setVisible(wasOpen);
    grid_->setEnabled(wasOpen);
    guideFrame_->setVisible(!wasOpen);
    itemNumberFrame_->setVisible(wasOpen);
    SkinForm* menu = menuFrame_->Skin();
    if (!wasOpen) {
        guideFrame_->raise();
        // Hidden directly and not through the toggles, so the WasVisible members keep their values
        // for the way back and no closing is logged for these panels.
        formularyFrame_->hide();
        calculatorFrame_->hide();
        helpFrame_->hide();
        personalInfoFrame_->hide();
        // The offered buttons must be noted before SetValidButtons cuts the menu down to the
        // guide's own button; read afterwards, the other four would appear never to have been
        // there.
        const QStringList valid = menuFrame_->ValidButtons();
        const auto had = [&valid](const char* id) { return valid.contains(QLatin1String(id), Qt::CaseInsensitive); };
        menuHadFormulary_ = had("MENU_HORIZONTAL_FORMULARIO");
        menuHadCalculator_ = had("MENU_HORIZONTAL_CALCULADORA");
        menuHadHelp_ = had("MENU_HORIZONTAL_RESPONDER");
        menuHadName_ = had("MENU_HORIZONTAL_NOMBRE");
        menuFrame_->SetValidButtons({"MENU_HORIZONTAL_GUIA"});
        for (const char* id : {"MENU_HORIZONTAL_FORMULARIO", "MENU_HORIZONTAL_CALCULADORA", "MENU_HORIZONTAL_RESPONDER",
                               "MENU_HORIZONTAL_NOMBRE"})
            menu->SetAreaState(id, false);
        guideLog_.Opened(Now());
    } else {
        // Each panel returns to what its last toggle left: a calculator open before the guide
        // reappears, a closed one stays closed.
        formularyFrame_->setVisible(formularyWasVisible_);
        calculatorFrame_->setVisible(calculatorWasVisible_);
        helpFrame_->setVisible(helpWasVisible_);
        personalInfoFrame_->setVisible(personalWasVisible_);
        // The guide and finish buttons are put back in every case, the other four only if they
        // were offered when the guide opened.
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
        // The grid can take the keyboard here because it was shown and enabled at the top; a
        // disabled widget does not accept focus.
        grid_->setFocus();
    }
    SetMenuButton("MENU_HORIZONTAL_GUIA", guideFrame_->isVisible());
}

// Shows a slide, logs it and updates the counter: slide 3 of 12 loads Diapositiva3.jpg, logs
// DIAPOSITIVA_3 and reads "3 de 12". The number is not checked here; NextSlide and PreviousSlide
// test the limits before calling.
void ExamWindow::ShowSlide(int slide) {
    currentSlide_ = slide;
    guideFrame_->SetPicture(QPixmap(SkinPath(QStringLiteral("Guia/Diapositiva%1.jpg").arg(slide))));
    guideLog_.Add("DIAPOSITIVA_" + QByteArray::number(slide));
    guideFrame_->SetAreaText("AYUDA_NUM_DIAPOSITIVA", 1, QStringLiteral("%1 de %2").arg(slide).arg(slideCount_));
}

void ExamWindow::NextSlide() {
    if (slideCount_ >= currentSlide_ + 1) ShowSlide(currentSlide_ + 1);
    // Must follow ShowSlide, which has just changed currentSlide_. With 5 slides, a step from 4 to
    // 5 drops the next button at once; a call at 5 moves nothing and sets the same buttons again.
    if (currentSlide_ == slideCount_)
        guideFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    else
        guideFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
}

void ExamWindow::PreviousSlide() {
    // Slides count from 1, so at slide 1 the test 0 > 0 fails and the slide stays.
    if (currentSlide_ - 1 > 0) ShowSlide(currentSlide_ - 1);
    if (currentSlide_ == 1)
        guideFrame_->SetValidButtons({"AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
    else
        guideFrame_->SetValidButtons({"AYUDA_ANTERIOR", "AYUDA_SIGUIENTE", "AYUDA_NUM_DIAPOSITIVA", "AYUDA_CERRAR"});
}

void ExamWindow::HideAllPanels() {
    grid_->hide();
    grid_->setEnabled(false);
    for (QWidget* panel : std::initializer_list<QWidget*>{previewPanel_, clockFrame_, calculatorFrame_, formularyFrame_,
                                                          personalInfoFrame_, guideFrame_, helpFrame_, itemNumberFrame_})
        panel->hide();
    // Lets the hiding take effect before the caller goes on. Other pending events are handled here
    // as well, so handlers may run in the middle of the calling method.
    QCoreApplication::processEvents();
}

void ExamWindow::ToggleFinishWindow() {
    // Opening the window clears the exam view away, and closing it brings the view back. Once the
    // exam is finished even closing takes the first branch, so the questions do not return.
    if (!finishFrame_->isVisible() || finished_) {
        HideAllPanels();
    } else {
        // With no current item there is nothing to preview, so the panel stays hidden.
        if (currentItem_ != 0) previewPanel_->show();
        grid_->show();
        grid_->setEnabled(true);
        clockFrame_->show();
        itemNumberFrame_->show();
    }
    finishFrame_->setVisible(!finishFrame_->isVisible());
    // Visibility is read again after the flip, so from here on it means the new state: the summary
    // and the menu button follow it.
    if (finishFrame_->isVisible()) {
        finishFrame_->raise();
        ShowFinishSummary();
    } else {
        finishSummary_->hide();
    }
    SetMenuButton("MENU_HORIZONTAL_FINALIZAR", finishFrame_->isVisible());
}

void ExamWindow::FinishCommand(const QByteArray& reason) {
    finishSummary_->hide();
    // Grading, freezing the elapsed time and stopping the timers happen once. A second call after
    // a failed write skips to the writing, so the finish time and reason stay those of the first
    // call.
    if (!finished_) {
        GradeAndLog();
        finishedElapsedMs_ = ElapsedMs();
        finished_ = true;
        timing_.finishReason = reason;
        clockTimer_.stop();
        autosave_.stop();
        FinishExam();
    }
    // When the results cannot be written the window stays open (clock stopped) and nothing in
    // memory is lost: the candidate calls for help, and "Aceptar" tries the write again.
    if (!WriteResultsReporting()) return;
    // Shown only after the write has succeeded, because the text tells the candidate that the
    // answers were saved.
    if (reason == ExamTiming::kFinishedByTime)
        Show(MessageKind::Information,
             QStringLiteral("Se terminó el tiempo del examen. Sus respuestas quedaron guardadas."));
    emit CloseRequested();
}

}  // namespace veldan
