/*
 * After each frame's updates, names the object by its cell's data index plus one, and does nothing
 * while that index is unchanged.
 */
#include "scenes/menu/entry_name.h"

#include <string>

#include "engine/core/gameobject.h"
#include "kits/ui_extensions/scroll_list_cell.h"

namespace outpost {

OUTPOST_REGISTER(EntryName);

void EntryName::LateUpdate() {
  auto* cell = GetComponent<kits::ScrollListCellBase>();
  if (!cell || cell->DataIndex == named_) return;
  named_ = cell->DataIndex;
  gameObject()->name = "Entry" + std::to_string(named_ + 1);
}

}  // namespace outpost
