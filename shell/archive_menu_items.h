#pragma once

#include "archive/archived_lists.h"
#include "shell/list_menu_items.h"

#include <vector>

namespace tavo {

// Items after the list directory's own for the lists its archives hold,
// as far as the menu has room: "Memory.lst in INTER61A-D.ZIP", and a
// release's parts of one list as one item, "Interrup (parts A-R) in
// INTER61A-D.ZIP", which opens its first part.
void appendArchivedListItems(ListMenuModel& model, const std::vector<ArchivedListChoice>& choices);

} // namespace tavo
