#pragma once

#include "data/KeySet.h"

namespace veldan {

// The key set chosen when the program was built (VELDAN_KEY_FILE). Only the client's composition
// root and the data tool call this; everything else receives keys as parameters.
KeySet EmbeddedKeys();

}  // namespace veldan
