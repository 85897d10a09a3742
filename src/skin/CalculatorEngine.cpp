/*
 * Runs the calculator as a small state machine around a display text, a running result and one
 * pending operator. PressKey clears the last message and passes the key on: digits and the point
 * edit the display, while operators go to ApplyOperator, which reads the display back as a number.
 * entry_ tells whether the display is being typed or only shown, and operandCount_ whether an
 * operator key has one operand or two to work with. ApplyPending and ApplyRoot change the running
 * result only when the calculation succeeds; otherwise they leave a message.
 */
#include "skin/CalculatorEngine.h"

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"

namespace veldan {
namespace {

// Twelve digits hide the rounding of binary fractions: 0.1 + 0.2 shows as 0.3, not as
// 0.30000000000000004.
constexpr int kResultDigits = 12;
constexpr int kTypedDigits = 15;

int DigitCount(const QByteArray& text)
{
    return int(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

const QString kDivisionByZero = QStringLiteral("No se puede dividir entre cero");
const QString kNegativeRoot = QStringLiteral("No se puede calcular la raíz cuadrada de un número negativo");
const QString kNotReal = QStringLiteral("El resultado no es un número real");
const QString kTooLarge = QStringLiteral("El resultado es demasiado grande");

QByteArray Shown(double value)
{
    return FormatGeneral(value, kResultDigits);
}

}  // namespace

bool CalculatorEngine::PressKey(const QString& id)
{
    // Upper case makes the match independent of case: "calculadora_suma" leaves the name "SUMA",
    // which the table maps to '+'.
    const QString key = id.toUpper();
    static const QString prefix = QStringLiteral("CALCULADORA_");
    if (!key.startsWith(prefix))
        return false;
    const QString name = key.mid(prefix.size());
    if (name.size() == 1 && name[0] >= QLatin1Char('0') && name[0] <= QLatin1Char('9')) {
        message_.clear();
        EnterDigit(name[0].digitValue());
        return true;
    }
    struct KeyAction {
        const char* name;
        char op;
    };
    static const KeyAction kOperatorKeys[] = {
        {"SUMA", '+'},     {"RESTA", '-'}, {"MULTIPLICACION", '*'}, {"DIVISION", '/'},
        {"POTENCIA", '^'}, {"RAIZ", 'r'},  {"IGUAL", '='},
    };
    for (const KeyAction& action : kOperatorKeys) {
        if (name == QLatin1String(action.name)) {
            message_.clear();
            ApplyOperator(action.op);
            return true;
        }
    }
    message_.clear();
    if (name == QLatin1String("PUNTO"))
        TypePoint();
    else if (name == QLatin1String("MASMENOS"))
        ToggleSign();
    else if (name == QLatin1String("BORRA"))
        DeleteLast();
    else if (name == QLatin1String("C")) {
        Reset();
        Log("OPERADOR_C");
    } else
        return false;
    return true;
}

void CalculatorEngine::EnterDigit(int digit)
{
    // Beyond 15 digits the number can no longer be shown as typed: the general format would
    // switch to an exponent and the next digit would be appended to the exponent.
    if (entry_ == Entry::Nums && DigitCount(display_) >= kTypedDigits)
        return;
    if (entry_ != Entry::Nums) {
        display_ = "0";
        pointTyped_ = false;
    }
    // A 5 typed after "0" gives "05", which is rewritten as "5" below. After a point the text
    // stays as typed, so the zero in "1.0" survives and can grow into "1.05".
    display_ += char('0' + digit);
    // Without a point the text is read back as a number, which drops a leading zero.
    if (!pointTyped_)
        display_ = FormatGeneral(DisplayValue(), kTypedDigits);
    // The state is Neg only for the first digit, so the minus is added once; a 4 typed after "-3"
    // simply gives "-34".
    if (entry_ == Entry::Neg)
        display_.prepend('-');
    entry_ = Entry::Nums;
}

void CalculatorEngine::TypePoint()
{
    if (entry_ != Entry::Nums)
        display_ = "0";
    if (!pointTyped_)
        display_ += '.';
    pointTyped_ = true;
    entry_ = Entry::Nums;
}

void CalculatorEngine::DeleteLast()
{
    // A shown result is not shortened, only a number being entered. Deleting the 5 of "-5" takes
    // the minus with it, and the emptied display falls back to "0".
    if (entry_ == Entry::Neg || entry_ == Entry::Nums) {
        display_.chop(1);
        if (display_.endsWith('-'))
            display_.chop(1);
    }
    if (display_.isEmpty()) {
        display_ = "0";
        entry_ = Entry::NoneOperator;
    }
}

// Edits the text instead of formatting the number again, so a typed "2.50" becomes "-2.50" and
// keeps its last zero.
void CalculatorEngine::ToggleSign()
{
    const double value = DisplayValue();
    if (value > 0)
        display_.prepend('-');
    else if (value < 0)
        display_.remove(0, 1);
    else
        display_ = "0";
}

// The count rises only when a number was typed, so a second operator key in a row replaces the
// pending one, except for the minus handled below. In 5 + 3 = the plus stores 5 and waits; the
// equals key finds two operands, computes 8 and sets the count back to 1, which makes 8 the first
// operand of whatever follows.
void CalculatorEngine::ApplyOperator(char op)
{
    const QByteArray typed = display_;
    if (entry_ == Entry::Nums)
        ++operandCount_;
    if (operandCount_ == 1) {
        // Read back from the display because ToggleSign changes only that text: after 5 = and the
        // sign key, a plus continues from -5.
        accumulator_ = DisplayValue();
        // A minus where a number should start begins a negative number; the pending operator stays.
        if (op == '-' && entry_ != Entry::Nums && pendingOperator_ != '=')
            entry_ = Entry::Neg;
        if (op == 'r')
            ApplyRoot();
        ShowAccumulator();
    } else if (operandCount_ == 2) {
        operand_ = ParseFloatOr(typed, 0);
        ApplyPending();
        if (op == 'r')
            ApplyRoot();
        ShowAccumulator();
        operandCount_ = 1;
    }
    // With no operand yet, a minus shows "-0", and a first digit 7 turns that into "-7".
    if (operandCount_ == 0 && op == '-' && entry_ != Entry::Neg) {
        display_.prepend('-');
        entry_ = Entry::Neg;
    }
    // While a negative number is being started the pending operator must survive: in 5 * - 3 = the
    // '*' is still waiting when -3 arrives, and the result is -15.
    if (entry_ != Entry::Neg) {
        entry_ = Entry::NoneOperator;
        pendingOperator_ = op;
        pointTyped_ = false;
    }
}

// Each refusal returns before the assignment at the end, so 8 / 0 = shows 8 again together with
// the message.
void CalculatorEngine::ApplyPending()
{
    double result = 0;
    switch (pendingOperator_) {
    case '+':
        result = accumulator_ + operand_;
        break;
    case '-':
        result = accumulator_ - operand_;
        break;
    case '*':
        result = accumulator_ * operand_;
        break;
    case '/':
        if (operand_ == 0) {
            message_ = kDivisionByZero;
            return;
        }
        result = accumulator_ / operand_;
        break;
    case '^':
        // Zero to a negative power is a division by zero in disguise.
        if (accumulator_ == 0 && operand_ < 0) {
            message_ = kDivisionByZero;
            return;
        }
        result = std::pow(accumulator_, operand_);
        break;
    default:  // '=', 'r' and nothing pending: the typed number starts a new calculation
        accumulator_ = operand_;
        return;
    }
    // A NaN or an infinity in accumulator_ would spread into every later result, so both are
    // stopped here, before the log entry is written.
    if (std::isnan(result)) {
        message_ = kNotReal;
        return;
    }
    if (std::isinf(result)) {
        message_ = kTooLarge;
        return;
    }
    Log(Shown(accumulator_) + pendingOperator_ + Shown(operand_) + '=' + Shown(result));
    accumulator_ = result;
}

void CalculatorEngine::ApplyRoot()
{
    if (accumulator_ < 0) {
        message_ = kNegativeRoot;
        return;
    }
    const double root = std::sqrt(accumulator_);
    Log("sqrt(" + Shown(accumulator_) + ")=" + Shown(root));
    accumulator_ = root;
}

// Leaves message_ and usageLog_ alone; PressKey clears the message beforehand and logs the C key
// afterwards.
void CalculatorEngine::Reset()
{
    display_ = "0";
    pointTyped_ = false;
    operandCount_ = 0;
    entry_ = Entry::NoneReset;
    pendingOperator_ = ' ';
    accumulator_ = 0;
    operand_ = 0;
}

// Two of the names differ only in case, "NONE" and "None", so they must be compared with regard to
// case.
QByteArray CalculatorEngine::EntryStateText() const
{
    switch (entry_) {
    case Entry::Nums:
        return "NUMS";
    case Entry::Neg:
        return "NEG";
    case Entry::NoneReset:
        return "NONE";
    case Entry::NoneOperator:
        break;
    }
    return "None";
}

double CalculatorEngine::DisplayValue() const
{
    return ParseFloatOr(display_, 0);
}

void CalculatorEngine::ShowAccumulator()
{
    display_ = Shown(accumulator_);
}

void CalculatorEngine::Log(const QByteArray& entry)
{
    if (!usageLog_.isEmpty())
        usageLog_ += ';';
    usageLog_ += entry;
}

}  // namespace veldan
