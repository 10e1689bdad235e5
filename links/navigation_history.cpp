/*
 * Keeps visited topics in one vector with an index to the current one, -1 when it is empty;
 * setScroll and setSelection write to that entry, so they must run before shown, go or setCurrent
 * moves the index.
 */
#include "links/navigation_history.h"

namespace tavo {

void NavigationHistory::shown(Entry entry)
{
    if (m_current >= 0) {
        const Entry& here = m_entries[std::size_t(m_current)];
        if (here.listPath == entry.listPath && here.offset == entry.offset)
            return;
    }
    // Cuts off what lay ahead; with no current entry this is a resize to 0.
    m_entries.resize(std::size_t(m_current + 1));
    m_entries.push_back(std::move(entry));
    if (m_entries.size() > kMaxEntries)
        m_entries.erase(m_entries.begin());
    m_current = int(m_entries.size()) - 1;
}

void NavigationHistory::setScroll(int scroll)
{
    if (m_current >= 0)
        m_entries[std::size_t(m_current)].scroll = scroll;
}

void NavigationHistory::setSelection(int start, int end)
{
    if (m_current < 0)
        return;
    Entry& here = m_entries[std::size_t(m_current)];
    here.selectionStart = start;
    here.selectionEnd = end;
}

const NavigationHistory::Entry* NavigationHistory::go(int steps)
{
    const int target = m_current + steps;
    if (steps == 0 || target < 0 || target >= int(m_entries.size()))
        return nullptr;
    m_current = target;
    return &m_entries[std::size_t(m_current)];
}

void NavigationHistory::setCurrent(int index)
{
    if (index >= 0 && index < int(m_entries.size()))
        m_current = index;
}

void NavigationHistory::drop(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return;
    m_entries.erase(m_entries.begin() + index);
    // Entries behind the gap slide down: with A B C at C, dropping A must turn 2 into 1.
    if (index <= m_current && m_current > 0)
        --m_current;
    if (m_entries.empty())
        m_current = -1;
}

} // namespace tavo
