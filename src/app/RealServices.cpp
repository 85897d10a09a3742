/*
 * Assembles what the exam window takes from outside for a normal run: MakeRealServices fills one
 * ShellServices value, and the classes here supply its message boxes and ticks. The start dialog
 * and the exam window share a single message box object.
 */
#include "app/RealServices.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUuid>
#include <chrono>

#include "app/StartDialog.h"
#include "data/EmbeddedKeys.h"

namespace veldan {

void PlatformMessageBoxes::Show(MessageKind kind, const QString& text) {
    const QMessageBox::Icon icon = kind == MessageKind::Warning       ? QMessageBox::Warning
                                   : kind == MessageKind::Error       ? QMessageBox::Critical
                                   : kind == MessageKind::Information ? QMessageBox::Information
                                                                      : QMessageBox::NoIcon;
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner_);
    box.exec();
}

quint32 SteadyTicks::Now() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The cast keeps the low 32 bits, so the count returns to 0 after 4294967295 ms, about 49.7
    // days. Unsigned subtraction of two readings still gives the right interval across one wrap.
    return static_cast<quint32>(ms.count());
}

ShellServices MakeRealServices() {
    ShellServices services;
    services.keys = EmbeddedKeys();
    services.installFolder = QCoreApplication::applicationDirPath();
    // Roaming AppData on Windows, the XDG data home elsewhere.
    services.applicationData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    services.runIdentifier = QUuid::createUuid().toByteArray(QUuid::WithBraces).toUpper();
    auto messages = std::make_shared<PlatformMessageBoxes>();
    services.messages = messages;
    // The dialog gets a function, not a date, so a ticket registered after midnight carries the
    // day of registration.
    services.startDialog = std::make_shared<ModalStartDialog>(services.keys, messages, [] { return QDate::currentDate(); });
    services.ticks = std::make_shared<SteadyTicks>();
    services.wallClock = [] { return QTime::currentTime(); };
    services.today = [] { return QDate::currentDate(); };
    return services;
}

}  // namespace veldan
