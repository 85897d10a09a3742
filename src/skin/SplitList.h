#pragma once

#include <QString>
#include <QStringList>

namespace veldan {

// Splits a skin file's comma list into fields.
// Leading characters with codes 1 to 32 are skipped. A field that starts with a double quote is a
// quoted text (a doubled quote inside stands for one quote, the closing quote ends it); any other
// field runs to the next delimiter or the next character with code 1 to 32. After each field,
// blanks, one delimiter and the blanks after it are skipped, so blanks around the delimiters do not
// matter: SplitList(" A , 1,\"x, \"\"y\"\"\"", ',') == {"A", "1", "x, \"y\""}.
// An empty field between two delimiters stays an (empty) field; a trailing delimiter adds none.
QStringList SplitList(const QString& text, QChar delimiter = QLatin1Char(','));

}  // namespace veldan
