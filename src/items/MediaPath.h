#pragma once

#include <QByteArray>
#include <QString>

namespace veldan {

// Media files named by item documents live in the temporary item folder (the "place"). A name is
// relative to that folder; "\" and "/" both separate folders.
//
// Names come from outside data, so a name that is absolute ("/x", "\x", "C:x", "\\server\x") or
// that climbs out of the folder with a ".." step is never opened: it is treated like a missing
// file.

// True when `name` is a non-empty relative name that stays inside the place.
bool IsSafeMediaName(const QByteArray& name);

// The full path of media file `name` (Windows-1252 bytes) in `place` when the name is safe and
// the file exists as a regular file; an empty string otherwise. `place` may end with a separator
// or not.
QString ExistingMediaPath(const QString& place, const QByteArray& name);

}  // namespace veldan
