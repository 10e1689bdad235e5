/*
 * Collects the topics of a list read as entries, whatever its format. A derived scanner recognises
 * the entries and calls openEntry in file order; each new start fixes the length of the topic
 * before it, and finish closes the last one.
 */
#include "catalogue/entry_scanner.h"

#include "catalogue/errata_scanner.h"
#include "catalogue/glossary_scanner.h"
#include "catalogue/topic_record.h"

namespace tavo {

std::string entryText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
    // negative and turn into blanks.
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    out.erase(out.find_last_not_of(' ') + 1);
    out.erase(0, first);
    return out;
}

void EntryScanner::noteHeaderLine(std::string_view text)
{
    if (m_topics.empty() && m_headerTitle.empty())
        m_headerTitle = entryText(text);
}

void EntryScanner::openEntry(std::int64_t start, std::string identifier, std::string title, char category)
{
    // With a first entry at 300, this puts a topic at offset 0 and the next statement gives it
    // length 300.
    if (m_topics.empty() && start > 0) {
        EntryTopic& info = m_topics.emplace_back();
        info.identifier = kListInfoIdentifier;
        info.title = m_headerTitle;
        info.category = '!';
    }
    if (!m_topics.empty())
        m_topics.back().length = start - m_topics.back().offset;
    m_topics.push_back({ start, 0, std::move(identifier), std::move(title), category });
}

std::vector<EntryTopic> EntryScanner::finish(std::int64_t end)
{
    if (!m_topics.empty())
        m_topics.back().length = end - m_topics.back().offset;
    // The topics are moved out, so finish is meant to be called once, after the last line.
    return std::move(m_topics);
}

std::unique_ptr<EntryScanner> entryScannerFor(ListKind kind)
{
    switch (kind) {
    case ListKind::Glossary: return std::make_unique<GlossaryScanner>();
    case ListKind::Errata: return std::make_unique<ErrataScanner>();
    case ListKind::Separated: break;
    }
    return nullptr;
}

} // namespace tavo
