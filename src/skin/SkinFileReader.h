#pragma once

#include <QString>

#include "skin/SkinDefinition.h"

namespace veldan {

class SkinIniFile;

// Reads a skin INI file into a SkinDefinition.
// Picture names chain their defaults: MaskBitmap ("ERROR") -> MouseUpBitmap -> MouseDownBitmap ->
// MouseOnBitmap, and are prefixed with BitmapPath (default: the skin file's folder with a trailing
// separator). Backslashes in names and paths are read as folder separators.
// Hot-area entries: five fields give a plain area; exactly eight a toggle area (kind "RADIO" or a
// check area, group, state "FALSE" off, anything else on); other counts of five or more a plain
// area. A missing entry reads as "NOT_DEFINED, 0, 0, 0, 0".
// Throws FileError when the file cannot be read and FormatError (naming the file and the entry)
// when an entry has fewer than five fields or a coordinate or group that is not an integer.
SkinDefinition ReadSkinFile(const QString& path);

// The same from an already read INI text; `skinFolder` is the default picture folder.
SkinDefinition ReadSkinDefinition(const SkinIniFile& ini, const QString& skinFolder,
                                  const QString& fileNameForErrors);

// Finds a skin picture on disk. Skins are written on systems whose file names ignore case, so
// when `path` does not exist as written, each folder and file name is matched without regard to
// case. Built-in pictures (":/...") are looked up as they stand. Returns the path of the existing
// file, or an empty text when there is none.
QString LocateSkinFile(const QString& path);

}  // namespace veldan
