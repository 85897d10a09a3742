/*
 * Evaluates a formula text with muParser behind a filter of its own. TryEvaluateFormula first runs
 * CheckText, then binds the values to letters, evaluates the lower-case text and turns the outcome
 * into either a result text or a Spanish error. EvaluateFormula wraps it and, on request, passes
 * the error to the one handler shared by the whole process. The parser is kept per thread and
 * configured only when it is created, so whatever varies between calls must be set again in each
 * call.
 */
#include "items/numeric/FormulaEvaluator.h"

#include <muParser.h>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "base/FieldSplitter.h"
#include "base/NumberText.h"

namespace veldan {
namespace {

constexpr int kVariableCount = 26;  // A to Z

// Created on first use, so it does not depend on the initialisation order of other files. It is
// returned by reference so that SetFormulaErrorHandler can replace it; until then it holds an
// empty function.
FormulaErrorHandler& Handler() {
    static FormulaErrorHandler handler;
    return handler;
}

// The standard functions are overloaded, so these wrappers give the parser one plain address each.
// Note that std::log is the natural logarithm and therefore serves ln, not log.
double Log10(double value) { return std::log10(value); }
double Ln(double value) { return std::log(value); }
double Abs(double value) { return std::fabs(value); }
double Pow(double base, double exponent) { return std::pow(base, exponent); }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only the characters of the documented syntax reach the parser; everything the library offers
// beyond it (comparisons, assignment, the conditional operator, strings) is refused here.
bool IsFormulaCharacter(char c) {
    if (IsAsciiLetter(c) || IsDigit(c)) return true;
    // The space is the only blank accepted; a tab or a line break is refused like any other
    // character outside the list.
    switch (c) {
    case '.': case '+': case '-': case '*': case '/': case '^': case '(': case ')': case ',': case ' ':
        return true;
    default:
        return false;
    }
}

QString Quoted(const QByteArray& text) {
    return QStringLiteral("\u00AB") + QString::fromLatin1(text) + QStringLiteral("\u00BB");
}

// The first fault of the text that the parser is never shown; empty when there is none.
QString CheckText(const QByteArray& formula) {
    if (formula.size() > kMaxFormulaLength)
        return QStringLiteral("La f\u00F3rmula es demasiado larga (m\u00E1s de %1 caracteres).").arg(kMaxFormulaLength);
    int depth = 0;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const char c = formula.at(i);
        if (!IsFormulaCharacter(c)) {
            const unsigned char byte = static_cast<unsigned char>(c);
            // A printable ASCII character is shown as it is, any other byte by its number: a tab
            // appears as code 9. Positions in the messages count from 1.
            const QString shown = byte >= 0x20 && byte < 0x7F ? Quoted(QByteArray(1, c))
                                                              : QStringLiteral("de c\u00F3digo %1").arg(byte);
            return QStringLiteral("Car\u00E1cter no permitido %1 en la posici\u00F3n %2 de la f\u00F3rmula.")
                .arg(shown)
                .arg(i + 1);
        }
        // Depth 40 still passes and the 41st open parenthesis fails. Unbalanced parentheses are
        // not reported here; they are left to the parser.
        if (c == '(' && ++depth > kMaxFormulaNesting)
            return QStringLiteral("La f\u00F3rmula tiene demasiados par\u00E9ntesis anidados (m\u00E1s de %1).")
                .arg(kMaxFormulaNesting);
        if (c == ')') --depth;
    }
    // By now only spaces can be left as blanks, since the loop has already refused the others.
    if (formula.trimmed().isEmpty()) return QStringLiteral("La f\u00F3rmula est\u00E1 vac\u00EDa.");
    return {};
}

// The parser's error in the candidate's language, naming the token as the author wrote it.
QString DescribeParserError(const mu::Parser::exception_type& error, const QByteArray& formula) {
    // The parser saw the lower-case text, which has the same length byte for byte, so its position
    // also fits the original. For "2+Foo", a token "foo" at position 2 is found as "Foo" and shown
    // with position 3. If the text there does not match, the parser's own spelling is kept.
    const int position = error.GetPos();
    QByteArray token = QByteArray::fromStdString(error.GetToken());
    if (position >= 0 && position + token.size() <= formula.size() &&
        formula.mid(position, token.size()).toLower() == token)
        token = formula.mid(position, token.size());
    const int shownPosition = position + 1;
    switch (error.GetCode()) {
    case mu::ecUNASSIGNABLE_TOKEN:
        // The parser uses one code for every token it cannot assign; a leading digit or point
        // separates a malformed number from an unknown name.
        if (!token.isEmpty() && (IsDigit(token.at(0)) || token.at(0) == '.'))
            return QStringLiteral("N\u00FAmero no v\u00E1lido %1 en la posici\u00F3n %2 de la f\u00F3rmula.")
                .arg(Quoted(token))
                .arg(shownPosition);
        return QStringLiteral("%1 no es una variable ni una funci\u00F3n conocida (posici\u00F3n %2 de la f\u00F3rmula).")
            .arg(Quoted(token))
            .arg(shownPosition);
    case mu::ecUNEXPECTED_EOF:
    case mu::ecEMPTY_EXPRESSION:
        return QStringLiteral("La f\u00F3rmula est\u00E1 incompleta.");
    case mu::ecMISSING_PARENS:
        return QStringLiteral("Falta cerrar un par\u00E9ntesis en la f\u00F3rmula.");
    case mu::ecUNEXPECTED_PARENS:
        return QStringLiteral("Par\u00E9ntesis inesperado en la posici\u00F3n %1 de la f\u00F3rmula.").arg(shownPosition);
    case mu::ecTOO_MANY_PARAMS:
    case mu::ecTOO_FEW_PARAMS:
        return QStringLiteral("La funci\u00F3n %1 recibe otro n\u00FAmero de argumentos (posici\u00F3n %2 de la f\u00F3rmula).")
            .arg(Quoted(token))
            .arg(shownPosition);
    case mu::ecUNEXPECTED_ARG_SEP:
        return QStringLiteral("Coma inesperada en la posici\u00F3n %1 de la f\u00F3rmula.").arg(shownPosition);
    default:
        if (token.isEmpty())
            return QStringLiteral("La f\u00F3rmula no es v\u00E1lida (posici\u00F3n %1).").arg(shownPosition);
        return QStringLiteral("S\u00EDmbolo inesperado %1 en la posici\u00F3n %2 de la f\u00F3rmula.")
            .arg(Quoted(token))
            .arg(shownPosition);
    }
}

// A parser that knows exactly the documented functions and constant, with "." as decimal
// separator and "," between arguments whatever the locale.
void Configure(mu::Parser& parser) {
    // A new muParser object comes with its own functions and constants. They are cleared before
    // the definitions below, so a name not defined here is unknown.
    parser.ClearFun();
    parser.ClearConst();
    parser.SetDecSep('.');
    parser.SetThousandsSep(0);
    parser.SetArgSep(',');
    using Unary = double (*)(double);
    // The cast picks the double overload; without it the address of an overloaded function would
    // be ambiguous.
    parser.DefineFun("sqrt", static_cast<Unary>(std::sqrt));
    parser.DefineFun("abs", &Abs);
    parser.DefineFun("exp", static_cast<Unary>(std::exp));
    parser.DefineFun("ln", &Ln);
    parser.DefineFun("log", &Log10);
    parser.DefineFun("log10", &Log10);
    parser.DefineFun("sin", static_cast<Unary>(std::sin));
    parser.DefineFun("sen", static_cast<Unary>(std::sin));
    parser.DefineFun("cos", static_cast<Unary>(std::cos));
    parser.DefineFun("tan", static_cast<Unary>(std::tan));
    parser.DefineFun("asin", static_cast<Unary>(std::asin));
    parser.DefineFun("acos", static_cast<Unary>(std::acos));
    parser.DefineFun("atan", static_cast<Unary>(std::atan));
    parser.DefineFun("pow", &Pow);
    parser.DefineConst("pi", 3.14159265358979323846);
}

}  // namespace

FormulaResult TryEvaluateFormula(const QByteArray& formula, const QByteArray& values) {
    FormulaResult result;
    result.error = CheckText(formula);
    if (!result.error.isEmpty()) return result;

    // One configured parser per thread: building one costs far more than an evaluation. Every
    // call clears its variables and sets its expression anew, so no call sees another's state.
    thread_local std::unique_ptr<mu::Parser> parser;
    // DefineVar keeps a pointer to the variable, not its value, so this storage has to live as
    // long as the parser and is thread_local like it.
    thread_local std::array<double, kVariableCount> variables{};
    if (!parser) {
        parser = std::make_unique<mu::Parser>();
        Configure(*parser);
    }

    const QByteArrayList fields = SplitFields(values, ",");
    // Values after the 26th are ignored, as there is no letter left for them.
    const int bound = std::min<int>(static_cast<int>(fields.size()), kVariableCount);
    for (int i = 0; i < bound; ++i) variables[i] = ParseFloatOr(fields.at(i), 0.0);

    // Names are matched without regard to case by handing the parser the lower-case text.
    const QByteArray lowered = formula.toLower();
    try {
        // Variables outlive a call: after "3,6,9" the names a, b and c exist, and a following call
        // with "5" would still find b unless they were cleared. The names are lower case to match
        // the lowered formula.
        parser->ClearVar();
        for (int i = 0; i < bound; ++i) parser->DefineVar(std::string(1, char('a' + i)), &variables[i]);
        parser->SetExpr(lowered.toStdString());
        const double value = parser->Eval();
        // Can only be asked after Eval. A top-level comma, as in "1,2", is valid for the parser
        // and gives two results, of which Eval returns the last.
        if (parser->GetNumResults() != 1) {
            result.error = QStringLiteral("La f\u00F3rmula debe dar un solo resultado; sobra una coma.");
            return result;
        }
        // Division by zero or the root of a negative number raises no exception in double
        // arithmetic but gives an infinity or NaN, so it has to be caught here.
        if (!std::isfinite(value)) {
            result.error = QStringLiteral(
                "La f\u00F3rmula no da un n\u00FAmero (divisi\u00F3n entre cero u operaci\u00F3n no definida).");
            return result;
        }
        result.text = FormatGeneral(value + 0.0);  // + 0.0 turns -0 into 0
    } catch (const mu::Parser::exception_type& error) {
        // The parser stays in use after an exception; the next call replaces its variables and
        // expression.
        result.error = DescribeParserError(error, formula);
    }
    return result;
}

// The text is set only on success, so a caller sees a failure as an empty result whether or not a
// handler was told.
QByteArray EvaluateFormula(const QByteArray& formula, const QByteArray& values, FormulaErrors errors) {
    FormulaResult result = TryEvaluateFormula(formula, values);
    if (!result.Ok() && errors == FormulaErrors::Shown && Handler()) Handler()(result.error);
    return result.text;
}

// Hands back the previous handler, which ScopedFormulaErrorHandler needs to restore it.
FormulaErrorHandler SetFormulaErrorHandler(FormulaErrorHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace veldan
