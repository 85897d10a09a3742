#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/ShellServices.h"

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

}  // namespace veldan::test
