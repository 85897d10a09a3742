#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/ExamWindow.h"
#include "app/ShellServices.h"

namespace veldan {
class SingleFileSystem;
class StartDialog;
class NavigationGrid;
class PackageStore;
}  // namespace veldan

namespace veldan::test {

// Message boxes that record what they would have shown.
class RecordingMessages : public MessageBoxes {
public:
    void Show(MessageKind kind, const QString& text) override { shown.append({kind, text}); }
    QStringList Texts() const {
        QStringList texts;
        for (const auto& [kind, text] : shown) texts.append(text);
        return texts;
    }
    QList<QPair<MessageKind, QString>> shown;
};

// A tick count that moves only when the test moves it.
class ManualTicks : public TickSource {
public:
    quint32 Now() override { return now; }
    void Advance(quint32 ms) { now += ms; }
    quint32 now = 100000;
};

// A start dialog answered by a function of the test.
class ScriptedStartDialog : public StartDialogRunner {
public:
    using Script = std::function<StartDialogResult(QWidget*, const StartDialogRequest&)>;
    explicit ScriptedStartDialog(Script script) : script_(std::move(script)) {}
    StartDialogResult Run(QWidget* owner, const StartDialogRequest& request) override { return script_(owner, request); }

private:
    Script script_;
};

// A small complete installation built with the data tool's builder and the demo keys: two
// programmes, three multiple-choice items in programme 1 (item 2 allows the calculator and has
// instruction 1), simple one-colour skins with every hot area the shell uses, three guide slides,
// the formulary pages and a help picture.
struct Installation {
    QTemporaryDir dir;
    QString installFolder;
    QString appData;
    KeySet keys;
};
// `itemCount` items in programme 1 (3 by default; items past the third are like the first).
std::unique_ptr<Installation> MakeInstallation(int itemCount = 3);

// Services for a test run: recording messages, manual ticks, a fixed wall clock and date.
ShellServices MakeServices(const Installation& installation, std::shared_ptr<RecordingMessages> messages,
                           std::shared_ptr<ManualTicks> ticks, ScriptedStartDialog::Script script);

// A start dialog that starts `ticket` at once, as if it were registered for programme 1.
ScriptedStartDialog::Script StartTicket(const QByteArray& ticket, const QByteArray& programmeNumber = "1",
                                        const QByteArray& name = "ANA", const QByteArray& programmeCode = "ING");

// Changes the installed exam package of `programme` in place (item table, documents, ...).
void EditPackage(const Installation& installation, int programme, const std::function<void(SingleFileSystem&)>& edit);

// A copy of a serialized container with one byte flipped in a page that belongs to `member` alone:
// the container loads, every other file reads, `member` does not.
QByteArray DamageMember(const QByteArray& container, const QByteArray& password, const QByteArray& member);

// One exam window over an installation, with recording messages and manual ticks.
struct ExamSession {
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<ManualTicks> ticks = std::make_shared<ManualTicks>();
    std::unique_ptr<ExamWindow> exam;
    // Creates and shows the window and runs its start-up; with `closeGuide` the guide is closed
    // when the start-up succeeded.
    bool Start(const Installation& installation, ScriptedStartDialog::Script script, bool closeGuide = true);
    QString WorkFolder(const Installation& installation) const;
};

// Services over the demo installation in `installFolder`: its keys, the wall clock at 9:30 on
// 16 December 2026, no autosave, and `script` answering the start dialog.
ShellServices MakeDemoServices(const QString& installFolder, const QString& appData,
                               std::shared_ptr<RecordingMessages> messages, std::shared_ptr<ManualTicks> ticks,
                               ScriptedStartDialog::Script script, const QByteArray& runIdentifier);

// One exam window over the demo installation, with recording messages, manual ticks and its own
// application-data folder.
struct DemoSession {
    DemoSession(const QString& install, const QByteArray& run) : installFolder(install), runIdentifier(run) {}
    // The real start dialog over the demo keys, shown but not run modally: `drive` types into it
    // and presses its buttons; it hands back what the dialog was left with.
    ScriptedStartDialog::Script DriveStartDialog(std::function<void(StartDialog&)> drive) const;
    // Builds the services with `script` and the window, not shown yet.
    ExamWindow& Open(ScriptedStartDialog::Script script);
    // Opens the window at 800 by 600, shows it and runs its start-up; with `closeGuide` the guide is
    // closed when the start-up succeeded.
    bool Start(ScriptedStartDialog::Script script, bool closeGuide = false);
    // What the messages showed, for a failure's description.
    QString MessageTexts() const { return messages->Texts().join(" | "); }

    QString installFolder;
    QByteArray runIdentifier;
    QTemporaryDir appData;
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::shared_ptr<ManualTicks> ticks = std::make_shared<ManualTicks>();
    ShellServices services;
    std::unique_ptr<ExamWindow> exam;
};

// Clicks grid button n.
void ClickCell(NavigationGrid* grid, int n, Qt::MouseButton button = Qt::LeftButton);
// The results file of `path` opened in a fresh store (QVERIFY-style callers check ItemCount).
std::unique_ptr<PackageStore> OpenResultsFile(const QString& path, const QByteArray& password);
// The lines of INI section `name` up to the next empty line.
QByteArrayList Section(const QByteArrayList& lines, const QByteArray& name);

}  // namespace veldan::test
