#pragma once

#include "platform/line_breaks.h"
#include "platform/random_access_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Reads a text file line by line in large blocks. A line ends at CR LF, at a
// lone CR or at a lone LF; a byte 26 (Ctrl-Z) ends the text. Lines are views
// into the reader's buffer, valid until the next call of next().
class LineReader {
public:
    bool open(const std::string& path); // false when the file cannot be opened for reading
    // Reads the files as one text, their bytes in this order (RandomAccessFile::openParts).
    bool openParts(const std::vector<std::string>& paths);
    // Reads the files `file` has open, through a handle of its own.
    bool open(const RandomAccessFile& file);
    void close();

    // The next line without its line end; lineEndBytes is 2, 1, or 0 for a
    // line ended by the end of the file or by a byte 26. False at the end of
    // the text. Throws IoError when reading fails.
    bool next(std::string_view& line, int& lineEndBytes)
    {
        // Most lines end in CR LF or LF well inside the buffer: that path is
        // kept inline, everything else goes to nextSlow().
        if (m_maskValid && m_searchFrom < m_maskBase + 64) {
            const char* base = m_data.get();
            std::uint64_t mask = m_mask & (~std::uint64_t(0) << (m_searchFrom - m_maskBase));
            while (!mask && m_maskBase + 128 <= m_end) {
                m_maskBase += 64;
                m_searchFrom = m_maskBase;
                mask = m_mask = lineBreakMask64<true>(base + m_maskBase);
            }
            if (mask) {
                const std::size_t e = m_maskBase + std::size_t(__builtin_ctzll(mask));
                if (e + 1 < m_end && base[e] != '\x1a') {
                    lineEndBytes = (base[e] == '\r' && base[e + 1] == '\n') ? 2 : 1;
                    line = std::string_view(base + m_begin, e - m_begin);
                    m_begin = m_searchFrom = e + std::size_t(lineEndBytes);
                    m_mask = mask;
                    return true;
                }
            }
        }
        return nextSlow(line, lineEndBytes);
    }

    // Passes over whole lines, stopping at the first line that starts with
    // eight dashes, the first that starts at or after the offset stopAt, or
    // the last line of the text. Returns the line end bytes of the last line
    // passed over, or -1 when none was. Throws IoError when reading fails.
    int skipLines(std::int64_t stopAt);

    // Offset in the file of the start of the next line.
    std::int64_t position() const { return m_dropped + std::int64_t(m_begin); }

    // Small enough to stay in the cache and to cost few fresh pages.
    static constexpr std::size_t kBlockSize = 64 * 1024;

private:
    bool nextSlow(std::string_view& line, int& lineEndBytes);
    bool fill(); // reads more bytes; false at the end of the file
    void compact();
    std::size_t nextBreak();
    int lineEndBytesBefore(std::size_t lineStart) const; // position of the next line break at or after m_searchFrom, or m_end

    // Slack after the data, so that a 64-byte mask may always be loaded.
    static constexpr std::size_t kSlack = 64;

    bool start(); // after the source has opened: an empty buffer at offset 0

    RandomAccessFile m_source;
    std::int64_t m_readAt = 0; // offset of the next byte fill() reads
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;   // bytes of data the buffer holds, slack excluded
    std::size_t m_begin = 0;      // start of the next line
    std::size_t m_searchFrom = 0; // no line break in [m_begin, m_searchFrom)
    std::size_t m_end = 0;
    std::int64_t m_dropped = 0; // bytes of the file before the buffer
    // Line breaks of the 64 bytes from m_maskBase; valid while the buffer is unchanged.
    std::size_t m_maskBase = 0;
    std::uint64_t m_mask = 0;
    bool m_maskValid = false;
    bool m_eof = false;
    bool m_stopped = false;
};

} // namespace tavo
