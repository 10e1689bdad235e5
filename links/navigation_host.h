#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace tavo {

class LinkResolver;

// What the links, the history and the go-to box need of the main window.
struct NavigationHost {
    // The resolver, set to the open list.
    std::function<LinkResolver&()> resolver;
    // Shows the topic at `offset` of the list at `listPath` (bytes), opening
    // that list when it is not the open one; false, after a note, when it cannot.
    std::function<bool(const std::string& listPath, std::int32_t offset)> showTopicAt;
    // The identifier of the shown topic, whose interrupt "AH=4Ch" means.
    std::function<std::string()> shownIdentifier;
    // A line in the status bar; an empty one takes the note away.
    std::function<void(const QString&)> note;
};

} // namespace tavo
