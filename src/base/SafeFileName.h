#pragma once

#include <QByteArray>

namespace veldan {

// A name that may be used as one file or folder name inside a folder of ours: not empty, not "."
// or "..", no folder separators, no drive letter, no characters Windows refuses, no controls.
// Names from packages and configuration files pass this test before they touch a path.
bool IsSafeFileName(const QByteArray& name);

}  // namespace veldan
