// Stored texts are Windows-1252. A narrow string literal with a byte above 127 in a source file
// is UTF-8 and would reach a file as two bytes per letter; such literals are written with "\xF3"
// escapes, or are QStringLiteral texts (UTF-16, for the screen) that go through EncodeCp1252
// before anything stores them. This test reads every source file and refuses any other.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

namespace {

struct Finding {
    QString file;
    int line;
    QByteArray literal;
};

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Narrow string literals with a non-ASCII byte that are not an argument of QStringLiteral,
// QString::fromUtf8 or u"" / U"" / L"" / u8"" literals. Comments, character literals and raw
// strings are skipped.
std::vector<Finding> Scan(const QString& file, const QByteArray& text) {
    std::vector<Finding> found;
    int line = 1;
    int depth = 0;                 // parentheses
    std::vector<int> displayCalls;  // depths at which a QStringLiteral( or fromUtf8( opened
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            for (i += 2; i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'); ++i)
                if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        if (c == '\'') {
            for (++i; i < n && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (c == '(') {
            ++depth;
            qsizetype j = i;
            while (j > 0 && text[j - 1] == ' ') --j;
            qsizetype k = j;
            while (k > 0 && IsIdentifierChar(text[k - 1])) --k;
            const QByteArray callee = text.mid(k, j - k);
            if (callee == "QStringLiteral" || callee == "fromUtf8" || callee == "tr") displayCalls.push_back(depth);
            continue;
        }
        if (c == ')') {
            if (!displayCalls.empty() && displayCalls.back() == depth) displayCalls.pop_back();
            --depth;
            continue;
        }
        if (c == '"') {
            const QByteArray prefix = text.mid(std::max<qsizetype>(0, i - 2), std::min<qsizetype>(i, 2));
            const bool wide = prefix.endsWith('u') || prefix.endsWith('U') || prefix.endsWith('L') || prefix.endsWith("u8");
            if (prefix.endsWith('R')) {  // raw string: R"delim( ... )delim"
                const qsizetype open = text.indexOf('(', i);
                const QByteArray close = ')' + text.mid(i + 1, open - i - 1) + '"';
                const qsizetype end = text.indexOf(close, open);
                line += static_cast<int>(text.mid(i, end - i).count('\n'));
                i = end + close.size() - 1;
                continue;
            }
            const qsizetype start = i;
            bool high = false;
            for (++i; i < n && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                else if (static_cast<unsigned char>(text[i]) > 127) high = true;
            }
            if (high && !wide && displayCalls.empty()) found.push_back({file, line, text.mid(start, i - start + 1)});
        }
    }
    return found;
}

TEST(SourceLiterals, NoUtf8BytesInLiteralsThatCanBeStored) {
    std::vector<Finding> found;
    int files = 0;
    for (const char* folder : {"src", "tools"}) {
        QDirIterator it(QStringLiteral(VELDAN_SOURCE_DIR "/") + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            const auto more = Scan(source.fileName(), source.readAll());
            found.insert(found.end(), more.begin(), more.end());
            ++files;
        }
    }
    EXPECT_GT(files, 50);
    for (const Finding& f : found)
        ADD_FAILURE() << f.file.toStdString() << ':' << f.line << ": " << f.literal.toStdString();
}

// The scanner itself: what it must find and what it must leave.
TEST(SourceLiterals, ScannerFindsOnlyNarrowLiteralsOutsideDisplayTexts) {
    const QByteArray source =
        "// un comentario con acentos: \xC3\xB3\n"
        "store.LogEvent(\"\\\"MSG09: Se carg\xC3\xB3 ficha local.\\\"\");\n"
        "Show(QStringLiteral(\"El archivo est\xC3\xA1 da\xC3\xB1\" \"ado\").arg(QString::number(1)));\n"
        "Show(QStringLiteral(\"uno \"\n      \"dos \xC3\xA1\"));\n"
        "const char* ok = \"Se carg\\xF3 ficha\";\n"
        "auto wide = u\"canci\xC3\xB3n\";\n"
        "char c = '\"';\n"
        "auto raw = R\"(\"\xC3\xB3\")\";\n"
        "const char* bad = \"a\xC3\xB1o\";\n";
    const auto found = Scan("x.cpp", source);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].line, 10);
}

}  // namespace
