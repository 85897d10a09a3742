// Keyboard and screen readers: the shortcuts of the menu commands, Escape for the open panel,
// F6 between the regions of the screen, and the names screen readers give panels and hot areas.
//
// Shortcuts (the menu's rules apply: a command that the mouse cannot use now does nothing):
//   F1 help on answering   F2 guide   F3 formulary   F4 calculator   F5 personal data
//   F10 finish window      Alt+Left / Alt+Right previous / next item   Ctrl+M mark the item
//   Escape closes the panel on top (the finish window goes back to the exam)
//   F6 moves the focus between the grid, the item and the menu bar
#include <QKeyEvent>
#include <QShortcut>

#include "app/ExamWindow.h"
#include "app/FinishSummary.h"
#include "grid/NavigationGrid.h"
#include "items/ItemForm.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

namespace veldan {
namespace {

struct AreaName {
    const char* id;
    const char16_t* name;
};

// What each hot area does, in the candidate's words (wide literals: shown, never stored).
constexpr AreaName kAreaNames[] = {
    {"MENU_HORIZONTAL_RESPONDER", u"Cómo responder (F1)"},
    {"MENU_HORIZONTAL_GUIA", u"Guía (F2)"},
    {"MENU_HORIZONTAL_FORMULARIO", u"Formulario (F3)"},
    {"MENU_HORIZONTAL_CALCULADORA", u"Calculadora (F4)"},
    {"MENU_HORIZONTAL_NOMBRE", u"Datos personales (F5)"},
    {"MENU_HORIZONTAL_FINALIZAR", u"Terminar el examen (F10)"},
    {"NUM_REAC_IZQ", u"Reactivo anterior (Alt+Izquierda)"},
    {"NUM_REAC_DER", u"Reactivo siguiente (Alt+Derecha)"},
    {"NUM_REAC", u"Número de reactivo; marcar para revisión (Ctrl+M)"},
    {"FINALIZAR_ACEPTAR", u"Sí, terminar el examen"},
    {"FINALIZAR_CANCELAR", u"Regresar al examen (Escape)"},
    {"AYUDA_ANTERIOR", u"Diapositiva anterior"},
    {"AYUDA_SIGUIENTE", u"Diapositiva siguiente"},
    {"AYUDA_NUM_DIAPOSITIVA", u"Número de diapositiva"},
    {"AYUDA_CERRAR", u"Cerrar la guía (Escape)"},
    {"AYUDA_INTERFAZ_CERRAR", u"Cerrar la ayuda (Escape)"},
    {"INFO_PERSONAL_CERRAR", u"Cerrar los datos personales (Escape)"},
    {"FORMULARIO_CERRAR", u"Cerrar el formulario (Escape)"},
    {"FORMULARIO_NIVEL1_MATEMATICAS", u"Matemáticas"},
    {"FORMULARIO_NIVEL1_FISICA", u"Física"},
    {"FORMULARIO_NIVEL1_EQUIVALENCIAS", u"Equivalencias"},
    {"FORMULARIO_NIVEL1_CONSTANTES", u"Constantes"},
    {"CALCULADORA_CERRAR", u"Cerrar la calculadora (Escape)"},
    {"CALCULADORA_PUNTO", u"Punto decimal"},
    {"CALCULADORA_SUMA", u"Más"},
    {"CALCULADORA_RESTA", u"Menos"},
    {"CALCULADORA_MULTIPLICACION", u"Por"},
    {"CALCULADORA_DIVISION", u"Entre"},
    {"CALCULADORA_POTENCIA", u"Potencia"},
    {"CALCULADORA_RAIZ", u"Raíz cuadrada"},
    {"CALCULADORA_MASMENOS", u"Cambiar el signo"},
    {"CALCULADORA_IGUAL", u"Igual"},
    {"CALCULADORA_C", u"Borrar todo"},
    {"CALCULADORA_BORRA", u"Borrar el último dígito"},
    {"RELOJ_TIEMPO", u"Tiempo transcurrido"},
    {"RELOJ_PAQUETES", u"Reloj"},
};

}  // namespace

void ExamWindow::SetUpAccessibility() {
    const std::pair<QWidget*, const char16_t*> panels[] = {
        {grid_, u"Reactivos"},
        {previewPanel_, u"Reactivo"},
        {itemNumberFrame_, u"Número de reactivo"},
        {menuFrame_, u"Menú"},
        {finishFrame_, u"Terminar el examen"},
        {personalInfoFrame_, u"Datos personales"},
        {formularyFrame_, u"Formulario"},
        {formularyFrame_->SubSkinFrame1(), u"Temas del formulario"},
        {calculatorFrame_, u"Calculadora"},
        {clockFrame_, u"Reloj"},
        {helpFrame_, u"Cómo responder"},
        {guideFrame_, u"Guía"},
    };
    for (const auto& [panel, name] : panels) panel->setAccessibleName(QString::fromUtf16(name));

    const QList<SkinForm*> skins = {itemNumberFrame_->Skin(),  menuFrame_->Skin(),
                                    finishFrame_->Skin(),      personalInfoFrame_->Skin(),
                                    formularyFrame_->Skin(),   formularyFrame_->SubSkinFrame1()->Skin(),
                                    calculatorFrame_->Skin(),  clockFrame_->Skin(),
                                    helpFrame_->Skin(),        guideFrame_->Skin()};
    for (SkinForm* skin : skins) {
        for (const AreaName& area : kAreaNames) skin->SetAreaAccessibleName(area.id, QString::fromUtf16(area.name));
        for (int digit = 0; digit <= 9; ++digit)
            skin->SetAreaAccessibleName(QStringLiteral("CALCULADORA_%1").arg(digit), QString::number(digit));
    }
    // The clock is read, not pressed: Tab passes it by.
    clockFrame_->Skin()->SetKeyboardReachable(false);
}

void ExamWindow::CreateShortcuts() {
    const auto menu = [this](const QKeySequence& keys, const char* id) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, id] { RunMenuShortcut(QString::fromLatin1(id)); });
    };
    menu(QKeySequence(Qt::Key_F1), "MENU_HORIZONTAL_RESPONDER");
    menu(QKeySequence(Qt::Key_F2), "MENU_HORIZONTAL_GUIA");
    menu(QKeySequence(Qt::Key_F3), "MENU_HORIZONTAL_FORMULARIO");
    menu(QKeySequence(Qt::Key_F4), "MENU_HORIZONTAL_CALCULADORA");
    menu(QKeySequence(Qt::Key_F5), "MENU_HORIZONTAL_NOMBRE");
    menu(QKeySequence(Qt::Key_F10), "MENU_HORIZONTAL_FINALIZAR");
    const auto counter = [this](const QKeySequence& keys, const char* id) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, id] {
            // The counter's commands, while the counter is on screen (not on the guide or the
            // finish window).
            if (itemNumberFrame_->isVisible() && itemNumberFrame_->Skin()->IsValid(QString::fromLatin1(id)))
                HotAreaClick(QString::fromLatin1(id));
        });
    };
    counter(QKeySequence(Qt::ALT | Qt::Key_Left), "NUM_REAC_IZQ");
    counter(QKeySequence(Qt::ALT | Qt::Key_Right), "NUM_REAC_DER");
    counter(QKeySequence(Qt::CTRL | Qt::Key_M), "NUM_REAC");
    auto* regions = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(regions, &QShortcut::activated, this, &ExamWindow::FocusNextRegion);
}

void ExamWindow::RunMenuShortcut(const QString& id) {
    if (!menuFrame_->Skin()->IsValid(id)) return;
    HotAreaClick(id);
    // The keyboard follows what opened: the panel's first command, or the grid when it closed.
    QWidget* opened = nullptr;
    if (id == QLatin1String("MENU_HORIZONTAL_FINALIZAR") && finishFrame_->isVisible())
        opened = finishFrame_->Skin();
    else if (id == QLatin1String("MENU_HORIZONTAL_FORMULARIO") && formularyFrame_->isVisible())
        opened = formularyFrame_->SubSkinFrame1()->Skin();
    else if (id == QLatin1String("MENU_HORIZONTAL_CALCULADORA") && calculatorFrame_->isVisible())
        opened = calculatorFrame_->Skin();
    else if (id == QLatin1String("MENU_HORIZONTAL_NOMBRE") && personalInfoFrame_->isVisible())
        opened = personalInfoFrame_->Skin();
    else if (id == QLatin1String("MENU_HORIZONTAL_RESPONDER") && helpFrame_->isVisible())
        opened = helpFrame_->Skin();
    else if (id == QLatin1String("MENU_HORIZONTAL_GUIA") && guideFrame_->isVisible())
        opened = guideFrame_->Skin();
    if (opened && opened->focusPolicy() != Qt::NoFocus) {
        opened->setFocus(Qt::TabFocusReason);
        // The finish window starts on the safe choice.
        if (opened == finishFrame_->Skin()) finishFrame_->Skin()->SetFocusedArea(QStringLiteral("FINALIZAR_CANCELAR"));
    } else {
        FocusWorkArea();
    }
}

void ExamWindow::FocusWorkArea() {
    if (grid_->isVisible() && grid_->isEnabled()) grid_->setFocus(Qt::OtherFocusReason);
    else if (menuFrame_->Skin()->focusPolicy() != Qt::NoFocus) menuFrame_->Skin()->setFocus(Qt::OtherFocusReason);
}

bool ExamWindow::CloseTopPanel() {
    struct Closable {
        QWidget* panel;
        const char* command;
    };
    const Closable closable[] = {
        {finishFrame_, "FINALIZAR_CANCELAR"},       {guideFrame_, "AYUDA_CERRAR"},
        {calculatorFrame_, "CALCULADORA_CERRAR"},   {formularyFrame_, "FORMULARIO_CERRAR"},
        {personalInfoFrame_, "INFO_PERSONAL_CERRAR"}, {helpFrame_, "AYUDA_INTERFAZ_CERRAR"},
    };
    // The panel drawn on top is the last visible one among the main panel's children.
    const QObjectList& stack = mainPanel_->children();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        for (const Closable& entry : closable) {
            if (*it != entry.panel || !entry.panel->isVisible()) continue;
            if (entry.panel == finishFrame_ && finished_) return false;
            HotAreaClick(QString::fromLatin1(entry.command));
            FocusWorkArea();
            return true;
        }
    }
    return false;
}

void ExamWindow::FocusNextRegion() {
    QWidget* item = itemForm_ && previewPanel_->isVisible() ? itemForm_.get() : nullptr;
    const QList<QWidget*> regions = {grid_, item, menuFrame_->Skin()};
    qsizetype at = -1;
    for (qsizetype i = 0; i < regions.size(); ++i)
        if (regions[i] && (regions[i]->hasFocus() || regions[i]->isAncestorOf(focusWidget()))) at = i;
    for (qsizetype step = 1; step <= regions.size(); ++step) {
        QWidget* next = regions[(at + step) % regions.size()];
        if (next == nullptr || !next->isVisible() || !next->isEnabled()) continue;
        if (next == item) {
            // The item's first control that takes the focus.
            QWidget* control = item->nextInFocusChain();
            while (control != item && !(item->isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) &&
                                        control->isVisible() && control->isEnabled()))
                control = control->nextInFocusChain();
            if (control == item) continue;
            control->setFocus(Qt::TabFocusReason);
        } else {
            next->setFocus(Qt::TabFocusReason);
        }
        return;
    }
}

void ExamWindow::keyPressEvent(QKeyEvent* event) {
    // Escape reaches the window only when the focused control did not use it (an item cancels its
    // own drag first).
    if (event->key() == Qt::Key_Escape && CloseTopPanel()) return;
    QWidget::keyPressEvent(event);
}

}  // namespace veldan
