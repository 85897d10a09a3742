#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "skin/CalculatorEngine.h"

class QLineEdit;

namespace veldan {

class SkinForm;

// The candidate's on-screen calculator: a skinned frame (231 by 286) whose keys are hot areas of
// its skin and whose display eDisplay is a read-only, right-aligned field. Releases on the skin
// go to PressKey; the arithmetic lives in CalculatorEngine.
class CalculatorFrame : public QWidget {
    Q_OBJECT
public:
    // Shows a message to the candidate (division by zero and the like). The default is a plain
    // message box with an OK button.
    using MessageHandler = std::function<void(const QString& message)>;

    explicit CalculatorFrame(QWidget* parent = nullptr);
    ~CalculatorFrame() override;

    void LoadSkin(const QString& fileName);
    void SetValidButtons(const QStringList& ids);
    const QStringList& ValidButtons() const;
    quint32 SkinTolerance() const;
    void SetSkinTolerance(quint32 tolerance);

    // The action of a key ID (without regard to case); other IDs, also the empty one, do nothing.
    void PressKey(const QString& id);
    // Back to "0" with nothing pending; the usage log is kept.
    void ResetCalculator();
    // The record of use since it was last cleared ("5+3=8;OPERADOR_C").
    QByteArray UsageLog() const { return engine_.UsageLog(); }
    void ClearUsageLog() { engine_.ClearUsageLog(); }

    void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

    SkinForm* Skin() const { return skin_; }
    QLineEdit* Display() const { return eDisplay_; }
    const CalculatorEngine& Engine() const { return engine_; }

private:
    void ShowDisplay();

    SkinForm* skin_;
    QLineEdit* eDisplay_;
    QLineEdit* eDisplayOld_;
    CalculatorEngine engine_;
    MessageHandler messageHandler_;
};

}  // namespace veldan
