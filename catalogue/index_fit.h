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
// it is, and reading its topic reports the damage, as before. But a file
// none of whose lines has an index line's form (hasIndexLineForm) is no
// index of the list at all, whatever its time says.
bool indexFitsList(const std::vector<std::string_view>& lines, std::int64_t listSize);

// Whether the line holds the bytes 0x14, 0x15, 0x16 and 0x17 (their first
// occurrences) in that order, with an offset between 0x15 and 0x16 and a
// length between 0x16 and 0x17 that read as 32-bit decimal numbers.
bool hasIndexLineForm(std::string_view line);

// The same rule over the records cut from those lines, but for the form,
// which the records no longer show.
bool indexFitsList(const TopicTable& records, std::int64_t listSize);

} // namespace tavo
