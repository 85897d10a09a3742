/*
 * Cuts a byte text into fields in one forward pass and joins fields back with a delimiter.
 */
#include "base/FieldSplitter.h"

namespace veldan {

QByteArrayList SplitFields(const QByteArray& text, const QByteArray& delimiter) {
    QByteArrayList fields;
    if (text.isEmpty()) return fields;
    qsizetype start = 0;  // the rest R is text[start..]
    while (true) {
        const qsizetype p = delimiter.isEmpty() ? -1 : text.indexOf(delimiter, start);
        const QByteArray field = p >= 0 ? text.mid(start, p - start) : text.mid(start);
        // With ";" the text "a;;#b;c;" gives "a", an empty field and "c".
        if (field.isEmpty() || !field.startsWith('#')) fields.append(field);
        if (p < 0) break;
        start = p + delimiter.size();
        if (start >= text.size()) break;
    }
    return fields;
}

QByteArray JoinFields(const QByteArrayList& fields, const QByteArray& delimiter) {
    QByteArray result;
    for (const QByteArray& field : fields) {
        // Tests the result, not the position: "", "a", "", "b" give "a;;b".
        if (result.isEmpty())
            result = field;
        else
            result += delimiter + field;
    }
    return result;
}

}  // namespace veldan
