#pragma once

#include <stdexcept>

namespace tavo {

// Why an archive is not unpacked, as the user reads it: the text names the
// archive and says what is wrong with it.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavo
