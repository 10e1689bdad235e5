#pragma once

#include <cstdint>
#include <optional>

namespace tavo {

// Heights of the main window's fixed panes: tool bar 31, grid header 19,
// splitter 3 and status bar 19. The topics grid and the topic pane share
// the rest of the client height.
inline constexpr int kFixedPanesHeight = 72;
// Neither the grid nor the topic pane is ever lower than this.
inline constexpr int kMinimumPaneHeight = 21;
inline constexpr int kMinimumWindowWidth = 344;
inline constexpr int kMinimumWindowHeight = 160;

// Rounds to the nearest integer, an exact half to the even neighbour.
long long roundHalfToEven(double value);

// The grid's height for a client height: its share in percent of the shared
// height, at least 21 pixels, and at most what leaves the topic pane 21.
// A window too low for both gets 21 for the grid all the same.
int topicsGridHeight(int clientHeight, int topicsHeightPerc);

// The share in percent that a grid height dragged by the splitter gives,
// or none when the window leaves no shared height to divide.
std::optional<std::uint8_t> topicsHeightShare(int gridHeight, int clientHeight);

// The title column takes the width the identifier column leaves, less the
// grid's border and its two column lines.
int titleColumnWidth(int gridWidth, int identifierColumnWidth);

// Rows are the font's size plus room for the text's margins.
inline constexpr int topicsRowHeight(int topicFontSize)
{
    return topicFontSize + 9;
}

} // namespace tavo
