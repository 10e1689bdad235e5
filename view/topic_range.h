#pragma once

#include <cstddef>

namespace tavo {

// A stretch of a topic's text: its line (as topicLines splits it) and its
// byte columns there, one character each.
struct TopicRange {
    int line = 0;
    std::size_t column = 0;
    std::size_t length = 0;
};

} // namespace tavo
