#include "view/grid_navigation.h"

#include <algorithm>

namespace tavo {

std::optional<int> navigatedRow(NavigationKey key, int currentRow, int rowCount, int visibleRowCount)
{
    if (rowCount <= 0)
        return std::nullopt;
    // 64-bit so that no row arithmetic can overflow.
    const long long current = currentRow;
    const long long last = rowCount - 1;
    // A grid too low to show one row in full still pages as if it showed
    // one, so Page Down never moves up.
    const long long page = std::max(visibleRowCount, 1);
    long long target = 0;
    std::optional<long long> fallback;
    switch (key) {
    case NavigationKey::Up: target = current - 1; break;
    case NavigationKey::Down: target = current + 1; break;
    case NavigationKey::PageUp:
        target = current - page - 1;
        fallback = 0;
        break;
    case NavigationKey::PageDown:
        target = current + page - 1;
        fallback = last;
        break;
    case NavigationKey::Home: target = 0; break;
    case NavigationKey::End: target = last; break;
    }
    if (target < 0 || target > last) {
        if (!fallback)
            return std::nullopt;
        target = *fallback;
    }
    if (target == current)
        return std::nullopt;
    return static_cast<int>(target);
}

} // namespace tavo
