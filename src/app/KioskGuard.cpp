#include "app/KioskGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(VELDAN_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace veldan {
namespace {

constexpr int kWatchMs = 400;

#if defined(VELDAN_HAVE_XCB)
xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The top-level X window that holds `window` (itself when it is one), or XCB_NONE.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_window_t root = RootWindow(connection);
    while (window != XCB_NONE && window != root) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree) return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root) return window;
        window = parent;
    }
    return XCB_NONE;
}
#endif

// Another window of this program is on screen (a dialog, a message box, a menu, a hint): the
// exam window must not be raised over it.
bool OwnWindowAbove(const QWidget* examWindow) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget != examWindow && widget->isVisible()) return true;
    return false;
}

}  // namespace

KioskGuard::KioskGuard(QWidget* window, std::function<void(const QByteArray&)> log)
    : QObject(window), window_(window), log_(std::move(log)) {
    window_->setWindowFlags(window_->windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window_->installEventFilter(this);
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &KioskGuard::Watch);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &KioskGuard::ApplicationStateChanged);
}

KioskGuard::~KioskGuard() { ReleaseKeyboard(); }

bool KioskGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
    case QEvent::Close:
        if (!closeAllowed_) {
            event->ignore();
            ++refusedCloses_;
            log_(kCloseRefusedEvent);
            return true;
        }
        watch_.stop();
        ReleaseKeyboard();
        break;
    case QEvent::WindowStateChange:
        if (!(window_->windowState() & Qt::WindowFullScreen) || (window_->windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, window_, [this] { window_->showFullScreen(); });
        break;
    case QEvent::Show:
        QTimer::singleShot(0, this, &KioskGuard::GrabKeyboard);
        watch_.start();
        break;
    case QEvent::Hide:
        watch_.stop();
        ReleaseKeyboard();
        break;
    default:
        break;
    }
    return false;
}

bool KioskGuard::UsesX11() const {
#if defined(VELDAN_HAVE_XCB)
    return X11Connection() != nullptr;
#else
    return false;
#endif
}

void KioskGuard::ApplicationStateChanged(Qt::ApplicationState state) {
    // On X11 the watch sees every change of focus itself, also the ones this signal misses (a
    // window that never held the X focus gets no focus-out); elsewhere this signal is all there
    // is: inactive means no window of this program has the focus.
    if (UsesX11() || state != Qt::ApplicationInactive || closeAllowed_ || !window_->isVisible()) return;
    FocusLost();
}

void KioskGuard::FocusLost() {
    ++focusLosses_;
    log_(kFocusLostEvent);
    QTimer::singleShot(0, this, &KioskGuard::TakeFocusBack);
}

void KioskGuard::Watch() {
    if (closeAllowed_ || !window_->isVisible()) return;
#if defined(VELDAN_HAVE_XCB)
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!focus) return;
    const xcb_window_t focused = focus->focus;
    free(focus);
    // Nobody (no focus, the root, a window that is gone), this program, or another program.
    const xcb_window_t top = (focused == XCB_NONE || focused == XCB_INPUT_FOCUS_POINTER_ROOT)
                                 ? XCB_NONE
                                 : TopLevelOf(connection, focused);
    bool ours = false;
    for (const QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && static_cast<xcb_window_t>(own->winId()) == top) ours = true;
    // Another program holds the keyboard focus: one loss per episode. A window of ours that was
    // just hidden (the start dialog) or a moment without focus is nobody's loss.
    if (top != XCB_NONE && !ours && !focusAway_) {
        focusAway_ = true;
        FocusLost();
    }
    if (ours) focusAway_ = false;
    // Nobody, or another program, has the focus: take it. Without a window manager nothing
    // keeps a newly mapped window of another program below the exam, so raise it too.
    if (!ours) TakeFocusBack();
    else if (!OwnWindowAbove(window_)) RaiseWindow();
    if (!keyboardGrabbed_) GrabKeyboard();
#endif
}

void KioskGuard::TakeFocusBack() {
    if (!window_->isVisible() || closeAllowed_) return;
    // A dialog of ours keeps the focus it should have; otherwise the exam window takes it.
    QWidget* target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window_;
    if (target == window_) window_->showFullScreen();
    target->raise();
    target->activateWindow();
#if defined(VELDAN_HAVE_XCB)
    // Without a window manager Qt asks for the focus with the time of its last event, which the
    // X server refuses when another program took the focus later; the kiosk insists.
    if (xcb_connection_t* connection = X11Connection()) {
        const auto window = static_cast<xcb_window_t>(target->winId());
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
#endif
}

void KioskGuard::RaiseWindow() {
#if defined(VELDAN_HAVE_XCB)
    if (xcb_connection_t* connection = X11Connection()) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, static_cast<xcb_window_t>(window_->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_flush(connection);
    }
#endif
}

void KioskGuard::GrabKeyboard() {
#if defined(VELDAN_HAVE_XCB)
    xcb_connection_t* connection = X11Connection();
    if (!connection || keyboardGrabbed_ || !window_->isVisible() || closeAllowed_) return;
    // Owner events: keys for this program's windows arrive as usual; every other key press comes
    // to us and is dropped, so the window manager's shortcuts never act. A failed grab (another
    // program holds one for a moment) is tried again by the watch.
    const xcb_grab_keyboard_cookie_t cookie = xcb_grab_keyboard(connection, 1, RootWindow(connection), XCB_CURRENT_TIME,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(connection, cookie, nullptr);
    keyboardGrabbed_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
#endif
}

void KioskGuard::ReleaseKeyboard() {
#if defined(VELDAN_HAVE_XCB)
    if (!keyboardGrabbed_) return;
    if (xcb_connection_t* connection = X11Connection()) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    keyboardGrabbed_ = false;
#endif
}

}  // namespace veldan
