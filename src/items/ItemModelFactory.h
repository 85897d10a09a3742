#pragma once

#include <memory>

#include "items/ItemModel.h"

namespace veldan {

// The headless model of an item type, or nullptr when the type has none (yet). Types 2 and 9 do
// not exist. Each type plugs in with one line in the table of ItemModelFactory.cpp.
std::unique_ptr<ItemModel> CreateItemModel(int itemType);
bool HasItemModel(int itemType);

}  // namespace veldan
