#pragma once

#include "catalogue/topic_record.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavo {

// Whether the lines of an index can describe a list of `listSize` bytes.
// The stamp alone cannot tell a list that shrank, or was replaced within
// the same two-second time slot; records that point outside it can.
//
// An index fits when every line whose offset and length fields (cut as
// cutIndexLine cuts them) both read as 32-bit decimal numbers has
//   - offset >= 0 and length >= 0,
//   - offset >= the end (offset + length) of the previous such line, so the
//     records stand in file order and never overlap, and
//   - offset + length <= listSize.
// A line whose numbers do not read is damaged, not stale: it is loaded as
// it is, and reading its topic reports the damage, as before.
bool indexFitsList(const std::vector<std::string_view>& lines, std::int64_t listSize);

// The same rule over the records cut from those lines.
bool indexFitsList(const TopicTable& records, std::int64_t listSize);

} // namespace tavo
