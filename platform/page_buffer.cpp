/*
 * Keeps a growable byte buffer in pages taken straight from the kernel, and hands used pages on to
 * later buffers. grow() maps or enlarges the pages; letGo() parks them in a process-wide store of
 * two, from which reusing() takes them back. Pages have one owner at a time, a buffer or the
 * store, and each handover empties the giver. The store is touched only under its mutex.
 */
#include "platform/page_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace tavo {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundUp(std::size_t n, std::size_t unit)
{
    return (n + unit - 1) / unit * unit;
}

void adviseHuge(char* data, std::size_t capacity)
{
#if defined(MADV_HUGEPAGE)
    if (capacity >= kHugePage)
        (void)::madvise(data, capacity, MADV_HUGEPAGE); // only advice: small pages do as well
#else
    (void)data;
    (void)capacity;
#endif
}

// The pages of the buffers let go last, newest first. Any thread may let a
// buffer go (a table dies with its last reader).
struct SparePages {
    // A null data marks an empty place.
    struct Pages {
        char* data = nullptr;
        std::size_t capacity = 0;
    };
    std::mutex mutex;
    Pages kept[2];

    static SparePages& instance()
    {
        static SparePages spares;
        return spares;
    }
};

} // namespace

// Taken pages still hold their earlier bytes, while freshly mapped ones read as zeros.
PageBuffer PageBuffer::reusing(std::size_t capacity)
{
    PageBuffer buffer;
    {
        SparePages& spares = SparePages::instance();
        const std::lock_guard lock(spares.mutex);
        SparePages::Pages* best = nullptr;
        for (SparePages::Pages& pages : spares.kept) {
            // A spare over twice the request is left for a larger one, unless it is small anyway:
            // 1 MiB may take a spare of 2 MiB but not one of 3 MiB.
            const bool fits = pages.data && pages.capacity >= capacity
                && (pages.capacity / 2 <= capacity || pages.capacity <= 16 * pageSize());
            // The smallest that fits wins, which leaves the larger one for a larger request.
            if (fits && (!best || pages.capacity < best->capacity))
                best = &pages;
        }
        if (best) {
            buffer.m_data = std::exchange(best->data, nullptr);
            buffer.m_capacity = std::exchange(best->capacity, 0);
        }
    }
    // Does nothing when a spare was taken; otherwise maps new pages, after the lock is released.
    buffer.reserve(capacity);
    return buffer;
}

void PageBuffer::letGo()
{
    if (!m_data || m_capacity > kMaxSpareBytes) {
        clear();
        return;
    }
    // Collected under the lock and unmapped after it, so that other threads do not wait for the
    // kernel.
    SparePages::Pages dropped[2];
    {
        SparePages& spares = SparePages::instance();
        const std::lock_guard lock(spares.mutex);
        SparePages::Pages* kept = spares.kept;
        // The older goes when there are two, and both when with this one
        // they would hold more than the most kept.
        dropped[0] = std::exchange(kept[1], kept[0]);
        // This buffer is emptied here, so its destructor cannot unmap pages the store now owns.
        kept[0] = { std::exchange(m_data, nullptr), std::exchange(m_capacity, 0) };
        if (kept[0].capacity + kept[1].capacity > kMaxSpareBytes)
            dropped[1] = std::exchange(kept[1], {});
    }
    m_size = 0;
    for (const SparePages::Pages& pages : dropped) {
        if (pages.data)
            ::munmap(pages.data, pages.capacity);
    }
}

void PageBuffer::dropSpares()
{
    SparePages::Pages dropped[2];
    {
        SparePages& spares = SparePages::instance();
        const std::lock_guard lock(spares.mutex);
        for (int i = 0; i < 2; ++i)
            dropped[i] = std::exchange(spares.kept[i], {});
    }
    for (const SparePages::Pages& pages : dropped) {
        if (pages.data)
            ::munmap(pages.data, pages.capacity);
    }
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    // Without this test a self-assignment would unmap its own pages in clear().
    if (this != &other) {
        clear();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

PageBuffer::~PageBuffer()
{
    clear();
}

void PageBuffer::clear()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
    m_data = nullptr;
    m_size = m_capacity = 0;
}

// Never shrinks; a capacity already held changes nothing.
void PageBuffer::reserve(std::size_t capacity)
{
    if (capacity > m_capacity)
        grow(capacity);
}

void PageBuffer::grow(std::size_t needed)
{
    // A sum that wrapped round comes out below the bytes in use.
    if (needed < m_size)
        throw std::bad_alloc(); // the size overflowed
    // Doubling costs nothing but address space: the pages are moved, not copied.
    std::size_t capacity = std::max(needed, m_capacity * 2);
    // A first request of 3 MiB becomes 4 MiB; 5,000 bytes with 4 KiB pages become 8,192.
    capacity = roundUp(capacity, capacity >= kHugePage ? kHugePage : pageSize());
    void* data = nullptr;
    if (!m_data)
        data = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    else
        data = ::mremap(m_data, m_capacity, capacity, MREMAP_MAYMOVE);
    // The members are still unchanged here, so after a failure the buffer keeps its old pages and
    // contents.
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char*>(data);
    m_capacity = capacity;
    adviseHuge(m_data, m_capacity);
}

} // namespace tavo
