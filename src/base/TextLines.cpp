/*
 * Converts between text with mixed line ends and a list of lines. A text read and written back
 * gets CR LF after every line, the last one included: "a\nb" becomes "a\r\nb\r\n".
 */
#include "base/TextLines.h"

namespace veldan {

QByteArrayList LinesFromText(const QByteArray& text) {
    QByteArrayList lines;
    const char* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && p[j] != '\r' && p[j] != '\n') ++j;
        lines.append(QByteArray(p + i, j - i));
        if (j < n && p[j] == '\r') {
            ++j;
            if (j < n && p[j] == '\n') ++j;
        } else if (j < n) {
            ++j;  // a line feed alone
        }
        // After a final line end i equals n and the loop stops, so "a\n" gives one line and "\n\n"
        // two empty ones.
        i = j;
    }
    return lines;
}

QByteArray TextFromLines(const QByteArrayList& lines) {
    qsizetype size = 0;
    for (const QByteArray& line : lines) size += line.size() + 2;
    QByteArray text;
    text.reserve(size);
    for (const QByteArray& line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

}  // namespace veldan
