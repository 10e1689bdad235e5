#pragma once

#include <string>
#include <string_view>

namespace tavo {

// Makes the file at `path` hold exactly `bytes`. They are written to a
// temporary file in the same folder and renamed into place, so a symbolic or
// hard link at `path` is replaced, never written through, and a failure
// leaves whatever was there and no temporary file behind. An existing file
// without the owner-write bit is refused, even for root; a replaced regular
// file keeps its permission bits. Throws IoError naming the path.
void replaceFile(const std::string& path, std::string_view bytes);

} // namespace tavo
