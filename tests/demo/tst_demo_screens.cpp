// The demo exam on a real screen size, as the client starts it: the scale factor is chosen by
// fitting the 800x600 design to the screen (the test's screen comes from the offscreen
// platform's configuration file, set by ctest), and the whole screen is written to
// docs/screenshots/exam-<width>x<height>.png for the README.
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "app/ScreenZoom.h"
#include "app/StartDialog.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "grid/NavigationGrid.h"

using namespace veldan;
using namespace veldan::test;

class TestDemoScreens : public QObject {
    Q_OBJECT
public:
    explicit TestDemoScreens(double zoom) : zoom_(zoom) {}

private slots:
    void theExamFillsTheScreen() {
        PrepareMediaKey(EmbeddedKeys().mediaKey);
        // The configured screen in device pixels ("1920x1080"), as ctest names it.
        const QStringList configured = qEnvironmentVariable("VELDAN_TEST_SCREEN").split('x');
        QCOMPARE(configured.size(), 2);
        const QSize device(configured[0].toInt(), configured[1].toInt());
        QCOMPARE(zoom_, FitZoom(device));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), zoom_);

        DemoSession demo(QStringLiteral(VELDAN_DEMO_INSTALL), "{00000000-0000-0000-0000-000000000002}");
        ExamWindow& exam = demo.Open(demo.DriveStartDialog([](StartDialog& dialog) {
            dialog.TicketEdit()->setText("A1002");
            dialog.SearchClicked();
            dialog.StartClicked();
        }));
        exam.setWindowFlag(Qt::FramelessWindowHint);
        exam.setGeometry(screen);
        exam.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&exam));
        QVERIFY2(exam.Start(), qPrintable(demo.MessageTexts()));
        exam.HotAreaClick("AYUDA_CERRAR");
        exam.Grid()->KeyMove(NavigationGrid::kKeyEnter);
        exam.Grid()->KeyMove(NavigationGrid::kKeyRight);

        // The design fills the screen's height (or width) and sits in the middle.
        const QRect panel(exam.Panel()->mapTo(&exam, QPoint(0, 0)), exam.Panel()->size());
        QCOMPARE(panel.size(), kDesignSize);
        QVERIFY(qAbs(panel.center().x() - screen.width() / 2) <= 1);
        QVERIFY(qAbs(panel.center().y() - screen.height() / 2) <= 1);
        // Scaled, the design reaches the screen's edges in one direction (up to the hundredths
        // the factor is rounded to) and never passes them.
        QVERIFY(800 * zoom_ <= device.width() && 600 * zoom_ <= device.height());
        QVERIFY(qMin(device.width() - 800 * zoom_, device.height() - 600 * zoom_) <= 0.01 * 800 + 1);
        const QPixmap shot = exam.grab();
        QVERIFY(qAbs(shot.width() - device.width()) <= 2 && qAbs(shot.height() - device.height()) <= 2);

        const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
        QDir().mkpath(folder);
        const QString name = QStringLiteral("exam-%1x%2.png").arg(device.width()).arg(device.height());
        QVERIFY(shot.save(folder + "/" + name));
        QVERIFY2(demo.messages->shown.isEmpty(), qPrintable(demo.MessageTexts()));
    }

private:
    double zoom_;
};

int main(int argc, char** argv) {
    // As the client does it: the factor is chosen before the application object exists.
    const double zoom = ApplyZoom(0, argc, argv);
    QApplication app(argc, argv);
    TestDemoScreens test(zoom);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demo_screens.moc"
