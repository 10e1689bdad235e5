/*
 * Keeps a duplicate-free list of paths, newest first and capped in length, and moves it between
 * memory and numbered slots of a settings store, where loading also remembers how far the stored
 * slots reached so that saving can blank the leftovers.
 */
#include "shell/recent_lists.h"

#include "shell/settings.h"

#include <algorithm>

namespace tavo {

namespace {

const char* const kSection = "Recent";

std::string slotName(int slot)
{
    return "list" + std::to_string(slot + 1);
}

} // namespace

void RecentLists::opened(const std::string& path)
{
    if (path.empty())
        return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > static_cast<std::size_t>(kMaximum))
        m_paths.resize(kMaximum);
}

void RecentLists::load(SettingsStore& store)
{
    m_paths.clear();
    m_storedSlots = 0;
    // Goes through all slots because the next loop stops at the first gap: with only list1 and
    // list4 held, m_storedSlots becomes 4 though just list1 is loaded.
    for (int slot = 0; slot < kMaximum; ++slot) {
        const auto value = store.read(kSection, slotName(slot));
        if (value)
            m_storedSlots = slot + 1;
    }
    for (int slot = 0; slot < kMaximum; ++slot) {
        const auto value = store.read(kSection, slotName(slot));
        if (!value || (value->isPlainString && value->text.empty()))
            break;
        if (value->isPlainString && std::find(m_paths.begin(), m_paths.end(), value->text) == m_paths.end())
            m_paths.push_back(value->text);
    }
}

bool RecentLists::save(SettingsStore& store) const
{
    // With three stored slots and one path, list2 and list3 are overwritten with empty text, which
    // ends the next load.
    const int slots = std::max(m_storedSlots, static_cast<int>(m_paths.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const std::string text = slot < static_cast<int>(m_paths.size()) ? m_paths[static_cast<std::size_t>(slot)]
                                                                         : std::string();
        if (!store.write(kSection, slotName(slot), text))
            return false;
    }
    return true;
}

} // namespace tavo
