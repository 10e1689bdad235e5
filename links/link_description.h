#pragma once

#include "links/link_resolver.h"

#include <QString>

#include <string_view>

namespace tavo {

// LinkResolution::describe for the window: in the user's language, the
// list's file name in the file system's encoding and the topic's texts in
// the lists' code page, each decoded as what it is.
QString describeLink(const LinkResolution& resolution, std::string_view target);

} // namespace tavo
