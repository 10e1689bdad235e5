#pragma once

#include <string>
#include <string_view>

namespace tavo {

// The name offered when a topic is saved: its identifier followed by ".txt",
// or its offset when the identifier is empty. The identifier comes from the
// list, so anything in it that would point the dialog at another folder or
// cannot stand in a file name (separators, NUL and other control bytes,
// \ : * ? " < > |, a name of dots only, a leading dot) becomes '_'.
std::string topicFileName(std::string_view identifier, std::string_view offset);

} // namespace tavo
