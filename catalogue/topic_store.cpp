#include "catalogue/topic_store.h"

#include <algorithm>

namespace tavo {

std::size_t TopicStore::firstAtOrAfter(std::int64_t at) const
{
    const auto it = std::lower_bound(m_records.begin(), m_records.end(), at,
        [](const TopicRecord& r, std::int64_t offset) { return std::int64_t(r.offset) < offset; });
    return std::size_t(it - m_records.begin());
}

void TopicStore::reserve(std::size_t n)
{
    m_records.reserve(n);
    m_categories.reserve(n);
}

void TopicStore::append(const TopicRecord& record)
{
    m_records.push_back(record);
    m_categories.push_back(record.category);
}

std::vector<TopicFields> fieldsOf(const TopicStore& store)
{
    std::vector<TopicFields> fields;
    fields.reserve(store.size());
    for (std::size_t i = 0; i < store.size(); ++i)
        fields.push_back(store.fields(i));
    return fields;
}

std::shared_ptr<TopicStore> storeOfFields(const std::vector<TopicFields>& rows)
{
    auto store = std::make_shared<TopicStore>();
    store->reserve(rows.size());
    for (const TopicFields& f : rows) {
        TextArena& text = store->text();
        store->append(recordOfTexts(text.copy(f.identifier), text.copy(f.title), text.copy(f.category),
            text.copy(f.offset), text.copy(f.length), store->numberTextStore()));
    }
    return store;
}

} // namespace tavo
