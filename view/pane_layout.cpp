/*
 * Turns a percentage into a grid height and a dragged height back into a percentage, rounding both
 * the same way.
 */
#include "view/pane_layout.h"

#include <algorithm>
#include <cmath>

namespace tavo {

long long roundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    auto result = static_cast<long long>(below);
    // 2.5 stays 2 and 3.5 becomes 4. Testing against 0 also covers negative odd numbers, whose
    // remainder is -1.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0))
        ++result;
    return result;
}

int topicsGridHeight(int clientHeight, int topicsHeightPerc)
{
    const int shared = clientHeight - kFixedPanesHeight;
    long long height = roundHalfToEven(topicsHeightPerc / 100.0 * shared);
    height = std::max<long long>(height, kMinimumPaneHeight);
    // With 100 shared and 90 percent, 90 would leave 10, so the grid gets 79.
    if (shared - height < kMinimumPaneHeight)
        height = shared - kMinimumPaneHeight;
    // With 30 shared the step above gives 9; the grid's minimum wins.
    return static_cast<int>(std::max<long long>(height, kMinimumPaneHeight));
}

std::optional<std::uint8_t> topicsHeightShare(int gridHeight, int clientHeight)
{
    const int shared = clientHeight - kFixedPanesHeight;
    if (shared <= 0)
        return std::nullopt;
    const long long share = roundHalfToEven(static_cast<double>(gridHeight) / shared * 100.0);
    return static_cast<std::uint8_t>(std::clamp<long long>(share, 0, 100));
}

int titleColumnWidth(int gridWidth, int identifierColumnWidth)
{
    return std::max(0, gridWidth - identifierColumnWidth - 6);
}

} // namespace tavo
