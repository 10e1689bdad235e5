#pragma once

#include "catalogue/topic_record.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// One index line per record: identifier 0x14 category 0x15 offset 0x16
// length 0x17 0x1F title CR LF. Those separator bytes in the identifier or
// the category are written as blanks, so that the line cuts back into its fields.
void appendIndexLine(const TopicRecord& record, std::string& out);

// Cuts a line (without its line end) into the record's fields. Nothing is
// validated: a line lacking a separator gives empty or shifted fields, and
// one too short to hold a category gives an empty category.
TopicRecord cutIndexLine(std::string_view line);
void cutIndexLine(std::string_view line, TopicRecord& record); // reuses the record's storage

} // namespace tavo
