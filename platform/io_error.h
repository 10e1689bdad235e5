#pragma once

#include <stdexcept>
#include <string>

namespace tavo {

// An input/output failure that ends the operation where it stands. Expected
// failures (a missing file, an index that cannot be created) are reported
// through return values instead; this is for the unexpected ones.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `<what> "<path>": <strerror(errnum)>` for a failed system call on a path.
std::string ioErrorText(const std::string& what, const std::string& path, int errnum);
// `<what> "<path>"` for a failure that has no system error.
std::string ioErrorText(const std::string& what, const std::string& path);

} // namespace tavo
