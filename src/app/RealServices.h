#pragma once

#include "app/ShellServices.h"

namespace veldan {

// Message boxes of the platform, modal, with an OK button.
class PlatformMessageBoxes : public MessageBoxes {
public:
    explicit PlatformMessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void Show(MessageKind kind, const QString& text) override;

private:
    QWidget* owner_;
};

// Milliseconds of a monotonic clock, wrapping at 32 bits like the system tick count.
class SteadyTicks : public TickSource {
public:
    quint32 Now() override;
};

// The services of a real run: embedded keys, the folder of the program file, the user's
// application-data folder, a fresh run identifier, platform dialogs and clocks.
ShellServices MakeRealServices();

}  // namespace veldan
