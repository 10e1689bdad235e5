#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavo {

// Two bytes of a needle and where they stand in it (first before second,
// or both the same for a needle of one byte): a text's byte, ORed with its
// `...Or` bits (0x20 for a letter whose case is folded), must equal them.
struct CandidateBytes {
    std::size_t firstOffset = 0;
    std::size_t secondOffset = 0;
    char first = 0;
    char firstOr = 0;
    char second = 0;
    char secondOr = 0;
};

// Finds a byte string in a text, with or without folding the case of a-z.
// Candidates are picked 32 bytes at a time (16 without AVX2) by the
// needle's two rarest bytes; only those are compared in full.
class LiteralFinder {
public:
    LiteralFinder(std::string_view needle, bool foldCase);

    // The offset of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view text, std::size_t from) const;
    std::size_t size() const { return m_needle.size(); }

    static constexpr std::size_t npos = std::string_view::npos;

private:
    // `end` is the text's end: a needle of up to 16 bytes is compared in
    // one step where 16 bytes can be read.
    bool equalsAt(const char* at, const char* end) const;
    std::size_t findAvx2(const char* base, std::size_t& i, std::size_t lastStart) const;

    std::string m_needle; // folded to lower case when case does not matter
    bool m_fold;
    CandidateBytes m_candidates;
    bool m_avx2 = false; // the CPU has it: candidates 32 bytes at a time
    // The needle in 16 bytes: a byte of the text at i, its bit 5 set where
    // m_or16[i] has it, must equal m_want16[i] for each bit of m_wideMask.
    unsigned char m_or16[16] = {};
    unsigned char m_want16[16] = {};
    unsigned m_wideMask = 0;
};

// The first CR at or after `from` that no LF follows, or npos: a line end
// of its own. A CR LF list has one CR a line; looked for one by one, they
// would cost a call each.
std::size_t findLoneCr(std::string_view text, std::size_t from);

// Where the text ends: its first byte 26, or its size. With `loneCr`, also
// the first lone CR before that end (findLoneCr of the text up to it), or
// npos: one pass over the bytes for both, where two would each go through
// memory.
std::size_t findTextEnd(std::string_view text, std::size_t* loneCr);

} // namespace tavo
