// The locked exam session's guard on a real X server (run under Xvfb by run_under_xvfb.sh):
// the window stays full screen, a close request is refused and logged, a loss of focus to
// another program is logged and undone, and the keyboard is grabbed while the window is shown.
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include "app/KioskGuard.h"

using veldan::KioskGuard;

namespace {

// The X window at the top of the stacking order among the root's children.
WId TopMostWindow() {
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    WId top = 0;
    if (tree && xcb_query_tree_children_length(tree) > 0) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0 && !top; --i) {
            xcb_get_window_attributes_reply_t* attributes =
                xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) top = children[i];
            free(attributes);
        }
    }
    free(tree);
    return top;
}

}  // namespace

class TestKiosk : public QObject {
    Q_OBJECT

private slots:
    void guardsTheExamWindow() {
        QWidget window;
        QByteArrayList logged;
        auto* guard = new KioskGuard(&window, [&](const QByteArray& event) { logged.append(event); });
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.isFullScreen());
        QTRY_VERIFY(guard->KeyboardGrabbed());

        // A close request (the window manager's, Alt+F4) is refused and logged.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(guard->RefusedCloses(), 1);
        QCOMPARE(logged.value(0), QByteArray(KioskGuard::kCloseRefusedEvent));

        // Leaving full screen is undone.
        window.showNormal();
        QTRY_VERIFY(window.isFullScreen());

        // Another program takes the focus: logged, and the exam window takes it back.
        QProcess intruder;
        intruder.start(QCoreApplication::applicationFilePath(), {"--intruder"});
        QVERIFY(intruder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(guard->FocusLosses() >= 1, 10000);
        QVERIFY(logged.contains(QByteArray(KioskGuard::kFocusLostEvent)));
        QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
        QCOMPARE(guard->FocusLosses(), 1);  // one episode, one record
        // The other program's window does not stay over the exam: the exam window is raised.
        QTRY_VERIFY_WITH_TIMEOUT(TopMostWindow() == window.winId(), 10000);
        intruder.kill();
        intruder.waitForFinished();

        // The finish window's acceptance lets the client close itself; the grab goes with it.
        guard->AllowClose();
        QVERIFY(window.close());
        QVERIFY(!guard->KeyboardGrabbed());
    }
};

// With --intruder the program is the other program: a window that takes the focus for a while.
int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--intruder") {
        QApplication app(argc, argv);
        QLabel other(QStringLiteral("otro programa"));
        other.setGeometry(10, 10, 300, 100);
        other.show();
        other.raise();
        other.activateWindow();
        QTimer::singleShot(8000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    QApplication app(argc, argv);
    TestKiosk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kiosk.moc"
