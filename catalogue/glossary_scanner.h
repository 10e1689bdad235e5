#pragma once

#include "catalogue/entry_scanner.h"

namespace tavo {

// A glossary: a header, then terms, each on a line of its own at the line
// start after a blank line, its definition on the following lines, the
// first of them beginning with a tab. A term's title is the first sentence
// of its definition.
class GlossaryScanner : public EntryScanner {
public:
    static constexpr char kCategory = '*';
    // Longer first sentences are cut at a word, so that the grid's title stays a line.
    static constexpr std::size_t kTitleLimit = 160;

    void line(std::string_view text, std::int64_t start) override;

private:
    void addToTitle(std::string_view text);

    std::string m_candidate; // a line at the line start after a blank one
    std::int64_t m_candidateStart = -1;
    bool m_previousBlank = false;
    bool m_collectingTitle = false;
};

// The first sentence of a definition's text: up to a full stop followed by
// a blank or the end, or all of it.
std::string firstSentence(std::string_view text, std::size_t limit);

} // namespace tavo
