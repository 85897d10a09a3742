#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// Replaces every occurrence of `oldText` by `newText`, left to right and case-sensitively;
// inserted text is not searched again; an empty `newText` deletes. An empty `oldText` changes
// nothing.
QByteArray ReplaceAll(const QByteArray& text, const QByteArray& oldText, const QByteArray& newText);

// Windows-1252, the encoding of item documents and data files. Bytes stay bytes everywhere;
// decoding happens only for display. Characters outside the code page encode as "?".
QString DecodeCp1252(const QByteArray& bytes);
QByteArray EncodeCp1252(const QString& text);

}  // namespace veldan
