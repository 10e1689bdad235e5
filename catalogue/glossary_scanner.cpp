/*
 * Recognises glossary terms with one line of lookahead. A line that may be a term is held as a
 * candidate, and the line after it decides: a leading tab opens the entry, anything else drops the
 * candidate. Definition lines are then gathered into the title until a sentence ends, the limit is
 * reached or a blank line comes.
 */
#include "catalogue/glossary_scanner.h"

namespace tavo {

namespace {

bool isBlankLine(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::string firstSentence(std::string_view text, std::size_t limit)
{
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' ')) {
            end = i + 1;
            break;
        }
    }
    std::string sentence(text.substr(0, end));
    if (sentence.size() > limit) {
        // With limit 10, "alpha beta gamma" is cut at the blank at position 10 and gives "alpha
        // beta...". The dots come on top of the limit.
        std::size_t cut = sentence.rfind(' ', limit);
        sentence.resize(cut == std::string::npos || cut == 0 ? limit : cut);
        sentence += "...";
    }
    return sentence;
}

void GlossaryScanner::addToTitle(std::string_view text)
{
    EntryTopic* entry = currentEntry();
    if (!entry)
        return;
    std::string joined = entry->title.empty() ? entryText(text) : entry->title + ' ' + entryText(text);
    entry->title = firstSentence(joined, kTitleLimit);
    // Done once a sentence has ended or the limit was reached.
    m_collectingTitle = entry->title.empty() || (entry->title.size() == joined.size() && entry->title.back() != '.');
}

void GlossaryScanner::line(std::string_view text, std::int64_t start)
{
    const bool blank = isBlankLine(text);
    // This line is also the definition's first, so it goes on to addToTitle below, unless it is
    // blank, which leaves the title empty.
    if (m_candidateStart >= 0 && text.starts_with('\t')) {
        openEntry(m_candidateStart, entryText(m_candidate), {}, kCategory);
        m_collectingTitle = true;
    }
    m_candidateStart = -1;
    if (blank) {
        m_collectingTitle = false;
    } else if (m_previousBlank && text[0] != ' ' && text[0] != '\t') {
        // A term only when the next line begins with a tab.
        m_candidate.assign(text);
        m_candidateStart = start;
    } else if (m_collectingTitle) {
        addToTitle(text);
    }
    if (!currentEntry() && !blank)
        noteHeaderLine(text);
    // False before the first line, so a term can't stand on the first line of the file.
    m_previousBlank = blank;
}

} // namespace tavo
