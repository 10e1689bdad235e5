#pragma once

#include <string>
#include <vector>

namespace tavo {

class SettingsStore;

// The lists opened last, newest first, as file-system paths (bytes).
class RecentLists {
public:
    static constexpr int kMaximum = 8;

    const std::vector<std::string>& paths() const { return m_paths; }
    // `path` goes to the top; the same path lower down goes, and the oldest
    // beyond the maximum drops out.
    void opened(const std::string& path);
    void clear() { m_paths.clear(); }

    // Section [Recent], values list1 to list8. Reading stops at the first
    // gap; a value that cannot be read is passed over.
    void load(SettingsStore& store);
    // Writes the lists, and empties the slots beyond them that the store
    // held, so that a shorter list leaves no old entry behind. Without any
    // list, a store that held none is left as it was. False when the store
    // refuses a value.
    bool save(SettingsStore& store) const;

private:
    std::vector<std::string> m_paths;
    int m_storedSlots = 0; // slots the store held when it was read
};

} // namespace tavo
