#pragma once

#include "catalogue/list_kind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// One topic of a list read as entries, before it joins the topic table.
struct EntryTopic {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::string identifier;
    std::string title;
    char category = 0;

    bool operator==(const EntryTopic&) const = default;
};

// Finds the entries of a list fed line by line, in file order. The text
// before the first entry (a header, an introduction) is the list's
// information topic, as in a list with separators.
class EntryScanner {
public:
    virtual ~EntryScanner() = default;
    // `start` is the line's offset in the file; the view is valid only during the call.
    virtual void line(std::string_view text, std::int64_t start) = 0;
    // The topics, given the offset after the last line; each reaches to the next.
    std::vector<EntryTopic> finish(std::int64_t end);

protected:
    // An entry opens at `start`; its title may follow in later lines.
    void openEntry(std::int64_t start, std::string identifier, std::string title, char category);
    EntryTopic* currentEntry() { return m_topics.empty() ? nullptr : &m_topics.back(); }
    // The first line that is not blank, the information topic's title.
    void noteHeaderLine(std::string_view text);

private:
    std::vector<EntryTopic> m_topics;
    std::string m_headerTitle;
};

// The scanner of a list kind read as entries; null for Separated.
std::unique_ptr<EntryScanner> entryScannerFor(ListKind kind);

// Identifiers and titles go into the index, whose fields control bytes
// delimit: those become blanks, and the ends are trimmed.
std::string entryText(std::string_view text);

} // namespace tavo
