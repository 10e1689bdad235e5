/*
 * Keeps the place as two values that count only together: load returns nothing unless both can be
 * read.
 */
#include "bookmarks/last_place.h"

#include "shell/settings.h"
#include "text/decimal.h"

namespace tavo {

namespace {

const char* const kSection = "LastPlace";

} // namespace

std::optional<LastPlace> LastPlaceStore::load(SettingsStore& store)
{
    // Cleared first, so that after a failed load the next save writes.
    m_loaded.reset();
    const auto topic = store.read(kSection, "topic");
    const auto category = store.read(kSection, "category");
    if (!topic || !topic->isPlainString || !category || !category->isPlainString)
        return std::nullopt;
    const std::optional<Bookmark> place = parseBookmarkValue(topic->text);
    // The category as its byte's number: any byte stays readable in the file.
    const std::optional<std::int32_t> byte = parseDecimal32(category->text);
    if (!place || !byte || *byte < 0 || *byte > 255)
        return std::nullopt;
    m_loaded = LastPlace { *place, char(*byte) };
    return m_loaded;
}

bool LastPlaceStore::save(SettingsStore& store, const LastPlace& place)
{
    if (m_loaded == place)
        return true;
    // Where char is signed, byte 183 is held as -73; without the cast that would be written, and
    // load refuses negative numbers.
    if (!store.write(kSection, "topic", bookmarkValue(place.place))
        || !store.write(kSection, "category", std::to_string(int(static_cast<unsigned char>(place.category)))))
        return false;
    // Reached only after both writes, so a refused one is tried again at the next save.
    m_loaded = place;
    return true;
}

} // namespace tavo
