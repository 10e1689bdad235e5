#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace tavo {

// The bytes a search reads a block of the list into. Not cleared: every
// byte used is read into it first.
//
// The bytes read from a file offset are placed at the same offset within a
// page as they have in the file (`placeFor`): the kernel's copy out of the
// page cache runs several times slower on some CPUs (AMD Zen's `rep movsb`)
// when the target lies a few bytes past the source within a page, as it
// does for a buffer from `new` (its 16 bytes of header) read at offset 0.
class BlockBuffer {
public:
    explicit BlockBuffer(std::size_t size) { resize(size); }
    ~BlockBuffer() { release(); }
    BlockBuffer(const BlockBuffer&) = delete;
    BlockBuffer& operator=(const BlockBuffer&) = delete;

    char* data() const { return m_bytes + m_shift; }
    std::size_t size() const { return m_size; }
    // Where the next read goes: bytes of the file from `fileOffset` on.
    void placeFor(std::int64_t fileOffset) { m_shift = std::size_t(fileOffset) & (kPage - 1); }
    void resize(std::size_t size)
    {
        release();
        m_size = size;
        m_bytes = static_cast<char*>(::operator new(std::max<std::size_t>(size, 1) + kPage, std::align_val_t(kPage)));
    }

private:
    static constexpr std::size_t kPage = 4096;
    void release()
    {
        if (m_bytes)
            ::operator delete(m_bytes, std::align_val_t(kPage));
        m_bytes = nullptr;
    }

    char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::size_t m_shift = 0;
};

} // namespace tavo
