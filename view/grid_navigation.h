#pragma once

#include <optional>

namespace tavo {

// The keys that move the topics grid's current row. Shift, Ctrl and Alt
// make no difference: Ctrl+End acts as End.
enum class NavigationKey { Up, Down, PageUp, PageDown, Home, End };

// The row a navigation key makes current, or none when the current row
// stays. Page Up moves visibleRowCount + 1 rows and Page Down
// visibleRowCount - 1 (at least one row shown is assumed): a page move past either end lands on the end, a
// line move or Home/End outside the table changes nothing.
std::optional<int> navigatedRow(NavigationKey key, int currentRow, int rowCount, int visibleRowCount);

} // namespace tavo
