#pragma once

#include "catalogue/topic_record.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavo {

// One index line per record: identifier 0x14 category 0x15 offset 0x16
// length 0x17 0x1F title CR LF. Those separator bytes in the identifier or
// the category are written as blanks, so that the line cuts back into its fields.
void appendIndexLine(const TopicRecord& record, std::string& out);

// The most bytes the record's index line can take, and the line written at
// `out`, which must have that room; gives the end of what was written.
std::size_t indexLineCapacity(const TopicRecord& record);
char* writeIndexLine(const TopicRecord& record, char* out);

// Cuts a line (without its line end) into the record's fields, as views into
// the line. Nothing is validated: a line lacking a separator gives empty or
// shifted fields, and one too short to hold a category gives no category.
// Numbers not in plain decimal form keep their texts in `store`.
TopicRecord cutIndexLine(std::string_view line, NumberTextStore& store);

} // namespace tavo
