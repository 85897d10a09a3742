#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace veldan {

// The locked exam session, inside the client (--kiosk). For the exam window it:
//   - keeps it full screen and on top: any other window state is undone at once;
//   - refuses every close request (window manager, Alt+F4) until AllowClose(), which the finish
//     window's acceptance gives; a refused close is logged;
//   - logs every loss of focus to another program (once per episode) and takes the focus back;
//   - on X11, holds an active keyboard grab while the exam window is shown, so that the window
//     manager's shortcuts (Alt+Tab, Alt+F4, workspace keys) never reach it; the client's own
//     windows (dialogs, message boxes) still get their keys;
//   - on X11, watches the input focus and the stacking a few times a second: without a window
//     manager (the locked session) nothing else keeps another program's window below the exam.
// What it cannot prevent is documented in the README ("Installing in an exam room").
class KioskGuard : public QObject {
    Q_OBJECT
public:
    // `log` receives the event texts for the results file's event log (Windows-1252).
    KioskGuard(QWidget* window, std::function<void(const QByteArray& event)> log);
    ~KioskGuard() override;

    // The exam is over: the next close request is the client's own and goes through.
    void AllowClose() { closeAllowed_ = true; }

    int RefusedCloses() const { return refusedCloses_; }
    int FocusLosses() const { return focusLosses_; }
    // Whether the X11 keyboard grab is held (false on other platforms or when another program
    // holds a grab).
    bool KeyboardGrabbed() const { return keyboardGrabbed_; }

    static constexpr char kFocusLostEvent[] = "\"KIOSCO: La ventana del examen perdi\xF3 el foco.\"";
    static constexpr char kCloseRefusedEvent[] = "\"KIOSCO: Cierre de la ventana rechazado.\"";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool UsesX11() const;
    void ApplicationStateChanged(Qt::ApplicationState state);
    void Watch();
    void FocusLost();
    void TakeFocusBack();
    void RaiseWindow();
    void GrabKeyboard();
    void ReleaseKeyboard();

    QWidget* window_;
    std::function<void(const QByteArray&)> log_;
    bool closeAllowed_ = false;
    bool keyboardGrabbed_ = false;
    bool focusAway_ = false;  // another program holds the focus (logged once)
    QTimer watch_;
    int refusedCloses_ = 0;
    int focusLosses_ = 0;
};

}  // namespace veldan
