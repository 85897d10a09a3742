// The exam client's entry point and composition root: the only place that reads the embedded
// key set and chooses the real services.
#include <QApplication>
#include <QScreen>
#ifdef Q_OS_UNIX
#include <csignal>
#endif
#include <cstdio>

#include "app/ClientOptions.h"
#include "app/ExamWindow.h"
#include "app/KioskGuard.h"
#include "app/RealServices.h"
#include "app/ScreenZoom.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"

int main(int argc, char** argv) {
#ifdef Q_OS_UNIX
    // A file-size limit must fail the write (and be reported), not kill the exam.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The options come first: the exam's scale factor must be chosen before the application
    // object connects to the display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    veldan::ClientOptions options;
    QString message;
    int exitCode = 0;
    if (!veldan::ParseClientOptions(arguments, options, message, exitCode)) {
        std::fputs(message.toLocal8Bit().constData(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    veldan::ApplyZoom(options.zoom, argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELDAN"));

    veldan::ShellServices services = veldan::MakeRealServices();
    if (!options.installFolder.isEmpty()) services.installFolder = options.installFolder;
    veldan::PrepareMediaKey(services.keys.mediaKey);
    auto messages = std::static_pointer_cast<veldan::PlatformMessageBoxes>(services.messages);

    veldan::ExamWindow window(std::move(services));
    messages->SetOwner(&window);
    veldan::KioskGuard* kiosk = nullptr;
    if (options.kiosk) {
        kiosk = new veldan::KioskGuard(&window, [&window](const QByteArray& event) {
            window.Store().LogEvent(event + ",FICHA," + window.Ticket());
        });
    }
    QObject::connect(&window, &veldan::ExamWindow::CloseRequested, &window, [&window, kiosk] {
        if (kiosk) kiosk->AllowClose();
        window.close();
    });
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(QApplication::primaryScreen()->geometry());
    window.showFullScreen();
    if (!window.Start()) return 1;
    return app.exec();
}
