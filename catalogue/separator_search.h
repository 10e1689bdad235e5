#pragma once

#include <cstddef>

namespace tavo {

// The first position in [from, to) that may start a separator line or ends
// the text: a dash right after a CR or LF with a dash seven bytes on, or a
// byte 26; `to` when there is none. Reads base[from - 1] to base[to + 6]:
// callers keep that much readable.
std::size_t findSeparatorCandidate(const char* base, std::size_t from, std::size_t to);

} // namespace tavo
