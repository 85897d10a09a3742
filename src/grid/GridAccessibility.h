#pragma once

namespace veldan {

// Makes the navigation grid readable by screen readers: each available button is a child
// "Reactivo 7, contestado, marcado" (see NavigationGrid::CellAccessibleName) whose press action
// chooses it. Called by every grid; installs the factory once.
void InstallGridAccessibility();

}  // namespace veldan
