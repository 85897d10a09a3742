#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include "skin/CalculatorEngine.h"

namespace veldan {
namespace {

// Keys as short tokens: digits, "." point, "+ - * / ^" operators, "r" root, "=" equals,
// "n" sign change (MASMENOS), "B" delete (BORRA), "C" clear.
QString KeyId(const QString& token)
{
    static const QHash<QString, QString> names = {
        {".", "PUNTO"},    {"+", "SUMA"},   {"-", "RESTA"}, {"*", "MULTIPLICACION"}, {"/", "DIVISION"},
        {"^", "POTENCIA"}, {"r", "RAIZ"},   {"=", "IGUAL"}, {"n", "MASMENOS"},       {"B", "BORRA"},
        {"C", "C"},
    };
    return QStringLiteral("CALCULADORA_") + names.value(token, token);
}

void Press(CalculatorEngine& engine, const char* keys)
{
    for (const QString& token : QString::fromLatin1(keys).split(' ', Qt::SkipEmptyParts))
        ASSERT_TRUE(engine.PressKey(KeyId(token))) << token.toStdString();
}

const char* const kDivisionByZero = "No se puede dividir entre cero";

struct Sequence {
    const char* keys;
    const char* display;
    const char* log;
    const char* message;  // of the last key
};

TEST(CalculatorEngine, KeySequencesShowAndLog)
{
    const Sequence cases[] = {
        {"5 + 3 =", "8", "5+3=8", ""},
        {"2 ^ 1 0 =", "1024", "2^10=1024", ""},
        {"9 + 1 6 r", "5", "9+16=25;sqrt(25)=5", ""},
        {"4 r", "2", "sqrt(4)=2", ""},
        // A first minus starts a negative number.
        {"- 5 + 2 =", "-3", "-5+2=-3", ""},
        // A minus after an operator starts the negative operand; the pending "+" stays.
        {"5 + -", "5", "", ""},
        {"5 + - 3 =", "2", "5+-3=2", ""},
        // No precedence: left to right.
        {"2 + 3 * 4 =", "20", "2+3=5;5*4=20", ""},
        {"7 / 0 =", "7", "", kDivisionByZero},
        // The running result survives a refused division.
        {"7 / 0 = + 1 =", "8", "7+1=8", ""},
        // A number typed after "=" and followed by an operator starts a new calculation.
        {"5 + 3 = 2 + 1 =", "3", "5+3=8;2+1=3", ""},
        {"8 = - 3 =", "5", "8-3=5", ""},
        {"5 + 3 = C", "0", "5+3=8;OPERADOR_C", ""},
        {"1 . 5 B B B", "0", "", ""},
        // The point was deleted but PointTyped stays: a new point is ignored.
        {"1 . 5 B B .", "1", "", ""},
        {"1 . 5 B B B C . 5", "0.5", "OPERADOR_C", ""},
        {"0 . 0 0 1", "0.001", "", ""},
        {"0 0 7", "7", "", ""},
        {"1 2 B", "1", "", ""},
        {"- 5 B", "0", "", ""},
        {"5 n", "-5", "", ""},
        {"5 n n", "5", "", ""},
        {"0 n", "0", "", ""},
        {"1 / 3 =", "0.333333333333", "1/3=0.333333333333", ""},
        {"2 . 5 * 4 =", "10", "2.5*4=10", ""},
        // Twelve significant digits for results, scientific notation beyond.
        {"9 9 9 9 9 9 9 9 9 9 9 9 * 1 0 =", "9.99999999999E12", "999999999999*10=9.99999999999E12", ""},
        // Results without a real, finite value are refused like a division by zero.
        {"4 n r", "-4", "", "No se puede calcular la raíz cuadrada de un número negativo"},
        {"9 - 2 5 r", "-16", "9-25=-16", "No se puede calcular la raíz cuadrada de un número negativo"},
        {"8 n ^ . 5 =", "-8", "", "El resultado no es un número real"},
        {"0 ^ 1 n =", "0", "", kDivisionByZero},
        {"1 0 ^ 4 0 0 =", "10", "", "El resultado es demasiado grande"},
        {"8 n ^ 2 =", "64", "-8^2=64", ""},
        // Typing stops at 15 digits instead of running into the exponent.
        {"7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7", "777777777777777", "", ""},
        {"0 . 0 0 0 0 0 0 0 0 0 0 0 0 0 1 2", "0.00000000000001", "", ""},
        // Results and logged operands keep twelve digits.
        {"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 + 1 =", "1.23456789012E14", "1.23456789012E14+1=1.23456789012E14", ""},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine engine;
        Press(engine, c.keys);
        EXPECT_EQ(engine.Display().toStdString(), c.display);
        EXPECT_EQ(engine.UsageLog().toStdString(), c.log);
        EXPECT_EQ(engine.Message().toStdString(), c.message);
    }
}

TEST(CalculatorEngine, EntryStatesAndReset)
{
    CalculatorEngine engine;
    EXPECT_EQ(engine.EntryStateText(), "NONE");
    EXPECT_EQ(engine.Display(), "0");
    Press(engine, "5");
    EXPECT_EQ(engine.EntryStateText(), "NUMS");
    Press(engine, "+");
    EXPECT_EQ(engine.EntryStateText(), "None");
    EXPECT_EQ(engine.PendingOperator(), '+');
    EXPECT_EQ(engine.OperandCount(), 1);
    Press(engine, "-");
    EXPECT_EQ(engine.EntryStateText(), "NEG");
    EXPECT_EQ(engine.PendingOperator(), '+');
    Press(engine, "3");
    EXPECT_EQ(engine.Display(), "-3");

    engine.Reset();
    EXPECT_EQ(engine.Display(), "0");
    EXPECT_EQ(engine.EntryStateText(), "NONE");
    EXPECT_EQ(engine.OperandCount(), 0);
    EXPECT_EQ(engine.PendingOperator(), ' ');
    EXPECT_EQ(engine.Accumulator(), 0);
    EXPECT_FALSE(engine.PointTyped());
}

TEST(CalculatorEngine, ResetKeepsTheLogUntilCleared)
{
    CalculatorEngine engine;
    Press(engine, "2 * 3 =");
    engine.Reset();
    EXPECT_EQ(engine.UsageLog(), "2*3=6");
    Press(engine, "C");
    EXPECT_EQ(engine.UsageLog(), "2*3=6;OPERADOR_C");
    engine.ClearUsageLog();
    EXPECT_TRUE(engine.UsageLog().isEmpty());
    Press(engine, "1 + 1 =");
    EXPECT_EQ(engine.UsageLog(), "1+1=2");
}

TEST(CalculatorEngine, KeyIdsIgnoreCaseAndUnknownIdsDoNothing)
{
    CalculatorEngine engine;
    EXPECT_TRUE(engine.PressKey("calculadora_4"));
    EXPECT_TRUE(engine.PressKey("Calculadora_Suma"));
    EXPECT_TRUE(engine.PressKey("CALCULADORA_2"));
    EXPECT_TRUE(engine.PressKey("calculadora_igual"));
    EXPECT_EQ(engine.Display(), "6");
    for (const char* other : {"", "CALCULADORA_", "CALCULADORA_X", "CALCULADORA_CERRAR", "CALCULADORA_10", "MENU_5"}) {
        EXPECT_FALSE(engine.PressKey(other)) << other;
        EXPECT_EQ(engine.Display(), "6");
    }
}

}  // namespace
}  // namespace veldan
