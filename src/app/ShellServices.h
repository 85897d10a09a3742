#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "data/KeySet.h"

class QWidget;

namespace veldan {

// The four message boxes the candidate may see, each with an OK button.
enum class MessageKind { Plain, Warning, Error, Information };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Show(MessageKind kind, const QString& text) = 0;
};

// What the start dialog hands back to the exam window.
struct StartDialogResult {
    bool start = false;  // "Iniciar" closed it
    QByteArray ticket;
    QByteArray name;
    QByteArray programmeCode;
    QByteArray programmeNumber;
};

// What the exam window gives the start dialog.
struct StartDialogRequest {
    QString workFolder;
    QString installFolder;
    QByteArray title;  // HTML
    QByteArray ticketCaption, nameCaption, programmeCaption, instructions;
};

// Shows the start dialog modally (or, in tests, answers for it).
class StartDialogRunner {
public:
    virtual ~StartDialogRunner() = default;
    virtual StartDialogResult Run(QWidget* owner, const StartDialogRequest& request) = 0;
};

// The system's millisecond tick count, 32 bits wide like the clock arithmetic that uses it.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual quint32 Now() = 0;
};

// Everything the exam window needs from outside; the composition root fills it with the real
// services, tests with their own.
struct ShellServices {
    KeySet keys;
    QString installFolder;       // holds Veldan0.dat ... and SKINS
    QString applicationData;     // the user's application-data folder
    QByteArray runIdentifier;    // a GUID with braces, new for every run
    std::shared_ptr<MessageBoxes> messages;
    std::shared_ptr<StartDialogRunner> startDialog;
    std::shared_ptr<TickSource> ticks;
    std::function<QTime()> wallClock;        // for the logs' HORA
    std::function<QDate()> today;            // for registering tickets
    int autosaveIntervalMs = 30000;          // 0 disables the autosave
};

}  // namespace veldan
