#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace tavo {

// The bytes a search reads a block of the list into. Not cleared: every
// byte used is read into it first.
class BlockBuffer {
public:
    explicit BlockBuffer(std::size_t size) { resize(size); }
    char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    void resize(std::size_t size)
    {
        m_bytes.reset(new char[std::max<std::size_t>(size, 1)]);
        m_size = size;
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
};

} // namespace tavo
