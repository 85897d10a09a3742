#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// The calculator's logic, without widgets: immediate execution, left to right, no precedence.
// Each operator key applies the pending operator to the running result (Accumulator) and the
// number just typed (Operand). The display text is also the number being typed.
//
// Display and log formats: results and operands use the general format with 12 significant digits;
// a number typed without a point is shown with 15. UsageLog entries are separated by ";":
// "5+3=8" for an operation, "sqrt(25)=5" for a root, "OPERADOR_C" for the C key.
//
// A number being typed takes at most 15 digits; further digits are ignored.
//
// Results without a real, finite value are refused like a division by zero: the running result
// stays, nothing is logged, and Message() explains why:
//   division by zero, also 0^-1    "No se puede dividir entre cero"
//   square root of a negative      "No se puede calcular la raíz cuadrada de un número negativo"
//   power without a real value     "El resultado no es un número real"   ((-8)^0.5)
//   a result too large to hold     "El resultado es demasiado grande"    (10^400)
class CalculatorEngine {
public:
    // The state names of EntryState(): "NUMS" while typing, "NEG" after a minus that starts a
    // negative number, "NONE" after a reset, "None" after an operator or a deletion of the number.
    enum class Entry { Nums, Neg, NoneReset, NoneOperator };

    CalculatorEngine() { Reset(); }

    // Performs the key named by a hot-area ID ("CALCULADORA_0" .. "CALCULADORA_BORRA", compared
    // without regard to case). Returns false, changing nothing, for any other ID.
    bool PressKey(const QString& id);

    void EnterDigit(int digit);
    void TypePoint();
    void DeleteLast();
    void ToggleSign();
    // op is one of '+', '-', '*', '/', '^', 'r' (square root) and '='.
    void ApplyOperator(char op);
    // Display "0", no operands, nothing pending; UsageLog is kept.
    void Reset();

    const QByteArray& Display() const { return display_; }
    const QByteArray& UsageLog() const { return usageLog_; }
    void ClearUsageLog() { usageLog_.clear(); }
    // The message of the last key (empty when it had none); cleared by the next key.
    const QString& Message() const { return message_; }

    double Accumulator() const { return accumulator_; }
    double Operand() const { return operand_; }
    char PendingOperator() const { return pendingOperator_; }
    int OperandCount() const { return operandCount_; }
    Entry EntryState() const { return entry_; }
    QByteArray EntryStateText() const;
    bool PointTyped() const { return pointTyped_; }

private:
    double DisplayValue() const;
    void ShowAccumulator();
    void Log(const QByteArray& entry);
    void ApplyPending();
    void ApplyRoot();

    QByteArray display_;
    double accumulator_ = 0;
    double operand_ = 0;
    char pendingOperator_ = ' ';
    int operandCount_ = 0;
    Entry entry_ = Entry::NoneReset;
    bool pointTyped_ = false;
    QByteArray usageLog_;
    QString message_;
};

}  // namespace veldan
