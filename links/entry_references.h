#pragma once

#include "links/topic_references.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The references of an entry of a glossary or an errata list: a name in
// angle brackets ("<POP CS>") anywhere, and the names after "See also" or
// "see also" up to the sentence's end ("See also High Memory Area, Real
// Mode."), going on in the next line when the line ends in a comma. The
// reference is the name alone, without its brackets or full stop.
std::vector<TopicReference> entryReferences(const std::vector<std::string_view>& lines);

// How an entry's name is compared: blanks trimmed and collapsed, ASCII upper
// case, a final full stop dropped.
std::string entryKey(std::string_view name);

} // namespace tavo
