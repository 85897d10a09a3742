#pragma once

#include <QByteArray>

namespace veldan {

// The one rule for names that become paths on disk: media exported into the temporary item
// folder, files extracted by the data tool, the work folder named by the institution, the results
// file named by the ticket. (Names inside a container follow the container's own, wider rule,
// which is part of its file format.)
//
// A safe name is one Windows-1252 file name that means the same file on every system we run on:
// 1 to 255 bytes, also once stored as UTF-8; not "." or ".."; no control character; none of
// / \ : * ? " < > |; no dot or space at the end (Windows drops them, so two names would meet);
// and not a device name Windows keeps for itself (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9,
// in any letter case, with or without an extension).
bool IsSafeFileName(const QByteArray& name);

}  // namespace veldan
