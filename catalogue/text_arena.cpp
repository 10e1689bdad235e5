/*
 * Hands out room from the front of the current block by moving m_free up and m_left down; no piece
 * is given back singly.
 */
#include "catalogue/text_arena.h"

#include <cstring>

namespace tavo {

char* TextArena::allocate(std::size_t size)
{
    if (size > m_left) {
        if (size > kBlockSize / 4)
            return adoptBlock(size); // a long title gets a block of its own
        // What is left of the old block, under 64 KiB here, stays unused.
        m_free = adoptBlock(kBlockSize);
        m_left = kBlockSize;
    }
    char* place = m_free;
    m_free += size;
    m_left -= size;
    return place;
}

std::string_view TextArena::copy(std::string_view text)
{
    if (text.empty())
        return {};
    char* place = allocate(text.size());
    std::memcpy(place, text.data(), text.size());
    return { place, text.size() };
}

char* TextArena::adoptBlock(std::size_t size)
{
    m_blocks.emplace_back(new char[size == 0 ? 1 : size]);
    return m_blocks.back().get();
}

void TextArena::adopt(TextArena&& other)
{
    for (auto& block : other.m_blocks)
        m_blocks.push_back(std::move(block));
    // Its m_free may point into a block now owned here, so it must be reset.
    other.clear();
}

void TextArena::clear()
{
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}

} // namespace tavo
