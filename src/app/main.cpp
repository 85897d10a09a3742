// The exam client's entry point and composition root: the only place that reads the embedded
// key set and chooses the real services.
#include <QApplication>
#include <QScreen>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

#include "app/RealServices.h"
#include "app/ExamWindow.h"
#include "data/MediaCipher.h"

int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    // A file-size limit must fail the write (and be reported), not kill the exam.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELDAN"));

    veldan::ShellServices services = veldan::MakeRealServices();
    veldan::PrepareMediaKey(services.keys.mediaKey);
    auto messages = std::static_pointer_cast<veldan::PlatformMessageBoxes>(services.messages);

    veldan::ExamWindow window(std::move(services));
    messages->SetOwner(&window);
    QObject::connect(&window, &veldan::ExamWindow::CloseRequested, &window, &QWidget::close);
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(QApplication::primaryScreen()->geometry());
    window.showFullScreen();
    if (!window.Start()) return 1;
    return app.exec();
}
