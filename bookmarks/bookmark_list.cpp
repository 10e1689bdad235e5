/*
 * Keeps the user's bookmarks in order, newest addition first, and moves them to and from numbered
 * slots of the settings. Loading remembers both the bookmarks and how many slots were in use, and
 * saving relies on that count to blank the slots a shorter list leaves over. A separate reader
 * takes the same values straight from the text of a settings file.
 */
#include "bookmarks/bookmark_list.h"

#include "shell/settings.h"
#include "text/lines.h"

#include <algorithm>
#include <map>

namespace tavo {

namespace {

// More than anyone keeps; a bound on what a damaged file can make us read.
constexpr int kMaxSlots = 10000;

} // namespace

// Slots count from 0 in the code and from 1 in the settings: slot 0 is "bookmark1".
std::string bookmarkSlotName(int slot)
{
    return "bookmark" + std::to_string(slot + 1);
}

void BookmarkList::add(const Bookmark& bookmark)
{
    // A topic has one bookmark at most, whatever its line: adding it again drops the old entry and
    // puts the new one on top.
    std::erase_if(m_items, [&](const Bookmark& b) { return b.sameTopic(bookmark); });
    m_items.insert(m_items.begin(), bookmark);
}

void BookmarkList::remove(std::size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + std::ptrdiff_t(index));
}

// Swaps an entry with its neighbour; at either end of the list, or for an index outside it,
// nothing happens.
void BookmarkList::move(std::size_t index, bool up)
{
    if (index >= m_items.size())
        return;
    if (up && index > 0)
        std::swap(m_items[index], m_items[index - 1]);
    else if (!up && index + 1 < m_items.size())
        std::swap(m_items[index], m_items[index + 1]);
}

// Appends imported bookmarks whose topic is not yet here and returns their number. An existing
// entry keeps its own line, and a topic that occurs twice in the import is taken once, since the
// list is searched anew each time.
int BookmarkList::merge(const std::vector<Bookmark>& imported)
{
    int added = 0;
    for (const Bookmark& b : imported) {
        if (std::none_of(m_items.begin(), m_items.end(), [&](const Bookmark& k) { return k.sameTopic(b); })) {
            m_items.push_back(b);
            ++added;
        }
    }
    return added;
}

void BookmarkList::load(SettingsStore& store)
{
    m_items.clear();
    m_storedSlots = 0;
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        const auto value = store.read(kBookmarksSection, bookmarkSlotName(slot));
        // The first missing or empty slot ends the list.
        if (!value || (value->isPlainString && value->text.empty()))
            break;
        // Counted even when the value does not read as a bookmark. With three slots and the second
        // unreadable, two bookmarks load but three slots are remembered, so a later save blanks
        // the third instead of leaving a stale copy.
        m_storedSlots = slot + 1;
        if (!value->isPlainString)
            continue;
        if (auto bookmark = parseBookmarkValue(value->text))
            m_items.push_back(std::move(*bookmark));
    }
    m_loaded = m_items;
}

bool BookmarkList::save(SettingsStore& store)
{
    if (!changed())
        return true;
    // Shrinking from five bookmarks to three writes three slots and empties the fourth and fifth;
    // the empty fourth is where the next load stops.
    const int slots = std::max(m_storedSlots, int(m_items.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const std::string text = slot < int(m_items.size()) ? bookmarkValue(m_items[std::size_t(slot)]) : std::string();
        if (!store.write(kBookmarksSection, bookmarkSlotName(slot), text))
            return false;
    }
    // Reached only when every slot was written. After a failure the remembered state stays as it
    // was.
    m_loaded = m_items;
    m_storedSlots = int(m_items.size());
    return true;
}

std::vector<Bookmark> bookmarksOfIniText(std::string_view ini)
{
    // Ordered by number, so bookmark10 comes after bookmark2 wherever the lines stand. Of two
    // lines with the same number the later readable one wins, and a gap in the numbers ends
    // nothing.
    std::map<int, Bookmark> bySlot;
    bool inSection = false;
    for (std::string_view line : splitLines(ini)) {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.starts_with('[')) {
            inSection = line == std::string_view("[Bookmarks]");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || !line.starts_with("bookmark") || equals == std::string_view::npos)
            continue;
        int slot = 0;
        // The prefix is 8 characters long and holds no equals sign, so the length cannot go below
        // zero. For "bookmark12=" the sign is at 10 and the two characters from 8 on give slot 12.
        const std::string_view number = line.substr(8, equals - 8);
        bool digits = !number.empty() && number.size() < 6;
        for (char c : number) {
            digits = digits && c >= '0' && c <= '9';
            slot = slot * 10 + (c - '0');
        }
        if (!digits || slot < 1)
            continue;
        if (auto bookmark = parseBookmarkValue(line.substr(equals + 1)))
            bySlot[slot] = std::move(*bookmark);
    }
    std::vector<Bookmark> out;
    for (auto& [slot, bookmark] : bySlot)
        out.push_back(std::move(bookmark));
    return out;
}

} // namespace tavo
