#pragma once

#include <string>
#include <string_view>

namespace tavo {

// Makes the file at `path` hold exactly `bytes`. They are written to a
// temporary file in the same folder and renamed into place, so a failure
// leaves whatever was there and no temporary file behind; a hard link at
// `path` is broken by the rename. A symbolic link at `path` is followed: its
// target is replaced in the target's own folder and the link stays. An
// existing file without the owner-write bit is refused, even for root, as
// are a FIFO, a device or a socket (after following links) and a link that
// leads nowhere; a replaced regular file keeps its permission bits. Throws
// IoError naming `path`.
void replaceFile(const std::string& path, std::string_view bytes);

} // namespace tavo
