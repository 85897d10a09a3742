/*
 * Cuts a text into fields in one pass, where blanks and control characters separate fields just as
 * the delimiter does, unless the field is quoted.
 */
#include "skin/SplitList.h"

namespace veldan {
namespace {

bool IsControlOrBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

}  // namespace

QStringList SplitList(const QString& text, QChar delimiter)
{
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsControlOrBlank(text[i]))
        ++i;
    while (i < n) {
        QString field;
        // Inside quotes a doubled quote stands for one, so "a ""b""" reads as a "b". A missing
        // closing quote takes the rest of the text.
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != delimiter && !IsControlOrBlank(text[i]))
                ++i;
            field = text.mid(start, i - start);
        }
        fields << field;
        while (i < n && IsControlOrBlank(text[i]))
            ++i;
        // Only one delimiter is consumed per field, so "a,,b" keeps an empty middle field, while
        // "a," ends the loop and gives just "a".
        if (i < n && text[i] == delimiter) {
            ++i;
            while (i < n && IsControlOrBlank(text[i]))
                ++i;
        }
    }
    return fields;
}

}  // namespace veldan
