#pragma once

#include "catalogue/topic_record.h"

#include <string>

namespace tavo {

// A record as the tool prints it: its fields tab-separated, the title last.
inline void appendTopicLine(const TopicRecord& r, std::string& out)
{
    out.append(r.identifier).append(1, '\t').append(r.categoryText()).append(1, '\t');
    out.append(r.offsetText()).append(1, '\t').append(r.lengthText()).append(1, '\t');
    out.append(r.title).append(1, '\n');
}

} // namespace tavo
