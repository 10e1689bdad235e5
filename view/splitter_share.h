#pragma once

#include <cstdint>
#include <optional>

class QSplitter;

namespace tavo {

// The topics grid (first) and the topic pane (second) share a splitter; the
// size rule counts the client height as that shared height plus the fixed
// panes, whatever heights the style gives the tool bar and status bar.
int sizeRuleClientHeight(const QSplitter& splitter);

// Gives the grid its share of the shared height (the rule of pane_layout.h).
void applyTopicsHeightShare(QSplitter& splitter, int topicsHeightPerc);

// The share the grid's present height gives, after a drag of the splitter.
std::optional<std::uint8_t> currentTopicsHeightShare(const QSplitter& splitter);

} // namespace tavo
