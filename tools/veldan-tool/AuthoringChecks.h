#pragma once

#include "data/AuthoringFolder.h"

namespace veldan::tool {

// The checks of an authoring folder that `build` runs through the client's own code: each item
// document loaded through the model of its type, each skin file read by the skin reader.
AuthoringChecks ClientAuthoringChecks();

}  // namespace veldan::tool
