#pragma once

#include "catalogue/topic_store.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavo {

class RandomAccessFile;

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

// The same rule over the rows cut from those lines, but for the form,
// which the rows no longer show.
bool indexFitsList(const TopicStore& store, std::int64_t listSize);

// Whether the records stand where this list's text puts topics, so that an
// index of another list with the same time and about the same size is told
// apart: the last record with readable numbers ends where the text ends (at
// the end of the bytes or at a byte 26, after at most one line end), and
// each of kFitSample records spread over the table (the last among them)
// that starts past offset 0 starts right after a separator line. The reads
// cost a few hundred bytes, whatever the list's size. No records fit only
// an empty list. Throws IoError when
// the list cannot be read.
// Lists read as entries (a glossary, an errata list) have no separators:
// there each sampled topic need only start a line.
bool indexFitsListText(const TopicStore& records, const RandomAccessFile& list, bool entries = false);
inline constexpr std::size_t kFitSample = 16;

// Whether the bytes `before` an offset end with a separator line and its
// line end, and that line starts a line; `next` is the byte at the offset
// (-1 at the end of the bytes), either of which may end the separator line
// without a line end. `before`
// holds up to kSeparatorWindow bytes, all there are when fewer.
bool followsSeparatorLine(std::string_view before, bool beforeIsAll, int next);
// Whether an offset with these bytes before and at it starts a line.
bool startsALine(std::string_view before, int next);
inline constexpr std::size_t kSeparatorWindow = 77;

} // namespace tavo
