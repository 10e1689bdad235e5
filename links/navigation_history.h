#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

// The topics a reader has seen, across lists, for Back and Forward.
class NavigationHistory {
public:
    struct Entry {
        std::string listPath;
        std::int32_t offset = 0;
        int scroll = 0; // the pane's scroll position when the reader left it
        // The pane's selection then, in characters of its text; -1 for none.
        int selectionStart = -1;
        int selectionEnd = -1;
        // The list's time and size when its topic was shown: a list changed
        // since has other offsets.
        std::uint32_t listTime = 0;
        std::int64_t listSize = 0;
        std::string label; // what the drop-down shows
    };

    // A topic was shown. Showing the current one again adds nothing; a new
    // one after going back drops what lay ahead.
    void shown(Entry entry);
    // The pane's scroll position on the current entry.
    void setScroll(int scroll);
    // The pane's selection on the current entry (-1, -1: none).
    void setSelection(int start, int end);

    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < int(m_entries.size()); }
    // Moves to the entry `steps` back (negative) or forward, and gives it.
    const Entry* go(int steps);
    void setCurrent(int index);
    // Takes an entry out (its list is gone or changed), keeping the current one where it stands.
    void drop(int index);

    const std::vector<Entry>& entries() const { return m_entries; }
    int current() const { return m_current; }
    // A long reading session keeps the latest entries.
    static constexpr std::size_t kMaxEntries = 500;

private:
    std::vector<Entry> m_entries;
    int m_current = -1;
};

} // namespace tavo
