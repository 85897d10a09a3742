#pragma once

#include <QWidget>
#include <memory>

#include "items/ItemForm.h"

namespace veldan {

// The item form of an item type (the number in field 2 of the item table), or nullptr when the
// type has no form (yet). Each type plugs in with one line in the table of ItemFormFactory.cpp.
std::unique_ptr<ItemForm> CreateItemForm(int itemType, QWidget* parent = nullptr);
bool HasItemForm(int itemType);

}  // namespace veldan
