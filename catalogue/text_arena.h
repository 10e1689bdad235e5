#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tavo {

// The text behind a topic table's records: blocks that never move, so views
// into them stay valid until the arena is dropped. Blocks are not zero-filled:
// their pages are touched only as text is written into them.
class TextArena {
public:
    // Room for `size` bytes that stays where it is.
    char* allocate(std::size_t size);
    std::string_view copy(std::string_view text);
    // A block of `size` bytes, uninitialised, which the arena keeps.
    char* adoptBlock(std::size_t size);
    // Takes over the blocks of `other`: views into them stay valid.
    void adopt(TextArena&& other);
    void clear();

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
};

} // namespace tavo
