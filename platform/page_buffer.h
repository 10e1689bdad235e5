#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace tavo {

// Bytes in anonymous pages of their own that grow in place or are moved by
// the kernel, never copied: a table of millions of rows or a whole index
// grows without a second copy of itself, and pages are touched only as they
// are written. Large buffers ask for huge pages, so that filling them costs
// few page faults. Throws std::bad_alloc when no memory is left.
class PageBuffer {
public:
    PageBuffer() = default;
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer();

    char* data() { return m_data; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }
    std::string_view view() const { return { m_data, m_size }; }

    // Room for at least `capacity` bytes; what is held stays.
    void reserve(std::size_t capacity);

    // An empty buffer with room for at least `capacity` bytes, in the pages
    // of one let go (letGo) when they are about as many (at most twice):
    // they are written again, where fresh pages would each be found and
    // zeroed by the kernel first. What they held is not cleared.
    static PageBuffer reusing(std::size_t capacity);
    // Empties the buffer as clear() does, but keeps its pages for reusing():
    // the two last let go, up to kMaxSpareBytes in all.
    void letGo();
    static constexpr std::size_t kMaxSpareBytes = std::size_t(32) << 20;
    // Gives every page kept back to the system.
    static void dropSpares();
    // `n` more bytes at the end, uninitialised; gives their start.
    char* extend(std::size_t n)
    {
        if (n > m_capacity - m_size)
            grow(m_size + n);
        char* at = m_data + m_size;
        m_size += n;
        return at;
    }
    void append(std::string_view bytes)
    {
        if (!bytes.empty())
            std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
    }
    // Keeps the first `n` bytes (n at most the size).
    void truncate(std::size_t n) { m_size = n < m_size ? n : m_size; }
    void clear();

private:
    void grow(std::size_t needed);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Rows of a trivially copyable type over a PageBuffer.
template <class T>
class PageVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    std::size_t size() const { return m_bytes.size() / sizeof(T); }
    bool empty() const { return m_bytes.size() == 0; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& back() { return data()[size() - 1]; }
    void reserve(std::size_t n) { m_bytes.reserve(n * sizeof(T)); }
    // Room for n rows in pages let go before (PageBuffer::reusing), when empty.
    void reserveReusing(std::size_t n)
    {
        if (m_bytes.capacity() == 0)
            m_bytes = PageBuffer::reusing(n * sizeof(T));
        else
            reserve(n);
    }
    void letGo() { m_bytes.letGo(); }
    void push_back(const T& value) { std::memcpy(m_bytes.extend(sizeof(T)), &value, sizeof(T)); }
    // A row at the end, its fields to be set: a row passed whole is built on
    // the stack and loaded back in one piece, which stalls at every row.
    T& emplace_back() { return *::new (static_cast<void*>(m_bytes.extend(sizeof(T)))) T; }
    // `n` more rows at the end, uninitialised; gives the first.
    T* extend(std::size_t n) { return std::launder(reinterpret_cast<T*>(m_bytes.extend(n * sizeof(T)))); }
    void clear() { m_bytes.clear(); }

private:
    const T* data() const { return std::launder(reinterpret_cast<const T*>(m_bytes.data())); }
    T* data() { return std::launder(reinterpret_cast<T*>(m_bytes.data())); }
    PageBuffer m_bytes;
};

} // namespace tavo
