#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

namespace veldan::sfs {

// Names are Windows-1252 byte strings compared without regard to letter case: ASCII letters,
// the accented Latin letters (C0-DE / E0-FE) and S/Z/OE/Y with their marks (8A 8C 8E 9F).
quint8 FoldCase(quint8 byte);
bool NamesEqual(const QByteArray& a, const QByteArray& b);
// The name with every byte folded: equal for exactly the names NamesEqual takes as equal.
QByteArray FoldedName(const QByteArray& name);

// A name for messages and listings: the Windows-1252 name as UTF-8, with control characters
// (and the undefined Windows-1252 codes, which decode to controls) written "\xNN" and "\" as
// "\\", so that a forged name can neither fake extra lines nor drive a terminal.
QString EscapedName(const QByteArray& name);

// The platform's wildcard test: "*" any run, "?" any one character, letter case ignored; "*.*"
// (and "*") match every name, a name without a dot included.
bool WildcardMatch(const QByteArray& pattern, const QByteArray& name);

// A name a file may have inside the container and on disk under the export folder: 1 to 259
// bytes, no "/", "\", ":" or control characters, not "." or "..".
bool IsSafeFileName(const QByteArray& name);

// Platform file times: 100 ns units since 1601-01-01 UTC.
qint64 FileTimeNow();  // to 2-second resolution, as the format stores it
QDateTime FileTimeToDateTime(qint64 fileTime);  // invalid for values no clock can show

}  // namespace veldan::sfs
