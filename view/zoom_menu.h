#pragma once

#include <optional>

namespace tavo {

// "&Zoom topic" is offered only while a topic is shown, checked while zoomed.
struct ZoomItemState {
    bool visible;
    bool enabled;
    std::optional<bool> checked; // none: the check mark stays as it is
};

inline ZoomItemState zoomItemState(bool topicShown, bool zoomed)
{
    return { topicShown, topicShown, topicShown ? std::optional<bool>(zoomed) : std::nullopt };
}

} // namespace tavo
