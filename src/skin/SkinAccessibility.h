#pragma once

namespace veldan {

// Makes skin controls readable by screen readers: each control reports its hot areas as buttons
// (name, hint as description, disabled while not valid, checked when a toggle is on, the press
// action clicks it). Called by every skin control; installs the factory once.
void InstallSkinAccessibility();

}  // namespace veldan
