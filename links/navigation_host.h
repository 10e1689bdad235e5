#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace tavo {

class LinkResolver;

// What the links, the history and the go-to box ask of whoever shows the
// topics; they hold a reference to it and keep no copy of what it shows.
class NavigationHost {
public:
    // The resolver, set to the open list.
    virtual LinkResolver& resolver() = 0;
    // Shows the topic at `offset` of the list at `listPath` (bytes), opening
    // that list when it is not the open one; false, after a note, when it cannot.
    virtual bool showTopicAt(const std::string& listPath, std::int32_t offset) = 0;
    // The same for a topic that Back or Forward brings back: what was worked
    // out when it was shown before (its links) may serve again.
    virtual bool showTopicAgainAt(const std::string& listPath, std::int32_t offset) { return showTopicAt(listPath, offset); }
    // The identifier of the shown topic, whose interrupt "AH=4Ch" means.
    virtual std::string shownIdentifier() const = 0;
    // A line in the status bar; an empty one takes the note away.
    virtual void note(const QString& text) = 0;

protected:
    ~NavigationHost() = default;
};

} // namespace tavo
