#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace tavo {

class RandomAccessFile;

// Adds the table anchors of the text `list` reads: for every "(Table "
// followed by at most 8 characters and a ")" on the same line, the upper-case
// text between them, with the offset of the start of its line; the first
// line that names a table keeps it. Lines end at CR LF, a lone CR or a lone
// LF, and the text at its first byte 26. The text is read in large blocks,
// not line by line; what was read before a read fails is kept.
void addTableAnchors(const RandomAccessFile& list, std::unordered_map<std::string, std::int64_t>& anchors);

} // namespace tavo
