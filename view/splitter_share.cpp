/*
 * Applies the size rule of the panes to a real splitter, and reads it back. Both directions turn
 * the splitter's height into the client height the rule expects, so a share set and one read rest
 * on the same basis.
 */
#include "view/splitter_share.h"

#include "view/pane_layout.h"

#include <QSplitter>

namespace tavo {

namespace {
int sharedHeight(const QSplitter& splitter)
{
    return splitter.height() - splitter.handleWidth();
}
} // namespace

int sizeRuleClientHeight(const QSplitter& splitter)
{
    // A splitter 503 high with a handle of 3 shares 500, which counts as a client height of 572.
    return sharedHeight(splitter) + kFixedPanesHeight;
}

void applyTopicsHeightShare(QSplitter& splitter, int topicsHeightPerc)
{
    if (splitter.count() < 2)
        return;
    const int grid = topicsGridHeight(sizeRuleClientHeight(splitter), topicsHeightPerc);
    // In a low window the grid's minimum can exceed the shared height; the pane then gets 0, not a
    // negative size.
    splitter.setSizes({ grid, std::max(0, sharedHeight(splitter) - grid) });
}

std::optional<std::uint8_t> currentTopicsHeightShare(const QSplitter& splitter)
{
    if (splitter.count() < 2)
        return std::nullopt;
    return topicsHeightShare(splitter.sizes().value(0), sizeRuleClientHeight(splitter));
}

} // namespace tavo
