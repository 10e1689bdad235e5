#pragma once

#include "links/link_resolver.h"

#include <QString>

#include <string_view>

namespace tavo {

// LinkResolution::describe for the window: in the user's language, the
// list's file name in the file system's encoding and the topic's texts in
// the lists' code page, each decoded as what it is.
QString describeLink(const LinkResolution& resolution, std::string_view target);

// What the status bar says when the open list's file is no longer the one
// its topics are read from (another was moved over it, say): what is shown
// is the list as it was opened. Empty while it is unchanged.
QString openListChangedNote(const LinkResolver& resolver);

// What a screen reader is told of a link the keyboard has come to: its
// text (in the lists' code page) and where it leads.
QString announceLink(std::string_view text, const LinkResolution& resolution, std::string_view target);

} // namespace tavo
