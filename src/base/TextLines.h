#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace veldan {

// Text files inside packages are byte lines each ended by CR LF. Reading accepts CR, LF or CR LF
// as a line end and keeps no empty line after a final line end.
QByteArrayList LinesFromText(const QByteArray& text);
QByteArray TextFromLines(const QByteArrayList& lines);

}  // namespace veldan
