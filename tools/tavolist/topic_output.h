#pragma once

// How topics and find print their topics: tab-separated bytes as stored, or
// JSON with the strings decoded from the list's code page.

#include "command_arguments.h"
#include "catalogue/topic_store.h"
#include "text/code_page.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::tavolist {

struct TopicOutput {
    enum class Format { Text, Json };
    Format format = Format::Text;
    CodePage codePage = kDefaultCodePage;

    // --format F and --codepage N, setting this output.
    std::vector<CommandOption> options();

    // The whole output for these rows of the store, in their order.
    std::string print(const TopicStore& store, const std::vector<std::int32_t>& rows) const;
    // The whole output for every row of the store.
    std::string print(const TopicStore& store) const;
};

// `utf8` as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view utf8);

} // namespace tavo::tavolist
