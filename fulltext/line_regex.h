#pragma once

#include <string>
#include <string_view>

namespace tavo {

// A regular expression as the search of all topics runs it: over a block
// of many lines at once, in multi-line mode, where every hit must be one
// the expression gives on its line alone. `expression` is the user's text
// rewritten for that: $ and \z stand before a CR LF, \A at every line
// start, a \Q left open is closed, an m turned off is dropped. `error` is
// set for what cannot be kept within a line (\C, any byte).
struct LineRegex {
    std::string expression;
    std::string error;
    // A $ or \z with more of the pattern after it ("$^"): in a block it would
    // have to stand before a CR LF's CR, so such a pattern is matched a line at a time.
    bool endBeforeMore = false;
};

// `text` must be one RE2 accepts alone: only then can wrapping it in a
// group of ours leave that group whole.
LineRegex lineRegexOf(std::string_view text);

} // namespace tavo
