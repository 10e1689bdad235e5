#include "platform/line_reader.h"

#include "platform/io_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavo {

bool LineReader::open(const std::string& path)
{
    return m_source.open(path) && start();
}

bool LineReader::openParts(const std::vector<std::string>& paths)
{
    return m_source.openParts(paths) && start();
}

bool LineReader::open(const RandomAccessFile& file)
{
    m_source = file.duplicate();
    return m_source.isOpen() && start();
}

bool LineReader::start()
{
    m_readAt = 0;
    if (m_capacity != kBlockSize) {
        m_data.reset(new char[kBlockSize + kSlack]);
        m_capacity = kBlockSize;
    }
    std::memset(m_data.get(), 0, kSlack); // never read uninitialised, even as slack
    m_begin = m_searchFrom = m_end = 0;
    m_dropped = 0;
    m_maskValid = false;
    m_eof = m_stopped = false;
    return true;
}

void LineReader::close()
{
    m_source.close();
}

void LineReader::compact()
{
    if (m_begin == 0)
        return;
    std::memmove(m_data.get(), m_data.get() + m_begin, m_end - m_begin);
    m_dropped += std::int64_t(m_begin);
    m_end -= m_begin;
    std::memset(m_data.get() + m_end, 0, kSlack); // the slack never shows stale bytes
    m_searchFrom -= m_begin;
    m_begin = 0;
    m_maskValid = false;
}

bool LineReader::fill()
{
    if (m_eof || !m_source.isOpen())
        return false;
    if (m_end == m_capacity) {
        compact();
        if (m_end == m_capacity) {
            // A line longer than the buffer.
            std::unique_ptr<char[]> bigger(new char[2 * m_capacity + kSlack]);
            std::memcpy(bigger.get(), m_data.get(), m_end);
            m_data = std::move(bigger);
            m_capacity *= 2;
        }
    }
    const std::size_t n = m_source.readInto(m_readAt, m_data.get() + m_end, m_capacity - m_end);
    m_readAt += std::int64_t(n);
    if (n == 0) {
        m_eof = true;
        return false;
    }
    m_end += n;
    std::memset(m_data.get() + m_end, 0, kSlack);
    m_maskValid = false;
    return true;
}

std::size_t LineReader::nextBreak()
{
    if (!m_maskValid || m_searchFrom >= m_maskBase + 64) {
        m_maskBase = m_searchFrom;
        m_mask = lineBreakMask64<true>(m_data.get() + m_maskBase);
        m_maskValid = true;
    }
    m_mask &= ~std::uint64_t(0) << (m_searchFrom - m_maskBase);
    for (;;) {
        const std::size_t limit = m_end - m_maskBase; // bytes of data in this window
        const std::uint64_t mask = limit < 64 ? m_mask & ((std::uint64_t(1) << limit) - 1) : m_mask;
        if (mask)
            return m_maskBase + std::size_t(__builtin_ctzll(mask));
        if (limit <= 64)
            return m_end;
        m_maskBase += 64;
        m_mask = lineBreakMask64<true>(m_data.get() + m_maskBase);
    }
}

bool LineReader::nextSlow(std::string_view& line, int& lineEndBytes)
{
    if (m_stopped || !m_source.isOpen())
        return false;
    // fill() may compact or reallocate the buffer: after it, every position
    // and pointer is found again from the top of the loop.
    for (;;) {
        const std::size_t e = nextBreak();
        m_searchFrom = e;
        if (e == m_end) {
            if (!m_eof) {
                fill();
                continue;
            }
            if (m_begin == m_end)
                return false;
            line = std::string_view(m_data.get() + m_begin, m_end - m_begin);
            lineEndBytes = 0;
            m_begin = m_searchFrom = m_end;
            return true;
        }
        const char* base = m_data.get();
        const char c = base[e];
        if (c == '\x1a') {
            m_stopped = true;
            const std::size_t begin = m_begin;
            m_begin = m_searchFrom = e; // the text ends here
            if (e == begin)
                return false;
            line = std::string_view(base + begin, e - begin);
            lineEndBytes = 0;
            return true;
        }
        if (c == '\r' && e + 1 == m_end && !m_eof) {
            fill(); // the byte after the CR decides the line end
            continue;
        }
        lineEndBytes = (c == '\r' && e + 1 < m_end && base[e + 1] == '\n') ? 2 : 1;
        line = std::string_view(base + m_begin, e - m_begin);
        m_begin = m_searchFrom = e + std::size_t(lineEndBytes);
        return true;
    }
}

// The line end bytes of the line that ends where the line at lineStart, a
// line start after m_begin, begins.
int LineReader::lineEndBytesBefore(std::size_t lineStart) const
{
    const char* base = m_data.get();
    return base[lineStart - 1] == '\n' && lineStart - 1 > m_begin && base[lineStart - 2] == '\r' ? 2 : 1;
}

int LineReader::skipLines(std::int64_t stopAt)
{
    if (m_stopped || !m_source.isOpen())
        return -1;
    std::size_t start = m_begin; // the last line start seen
    int startEnd = -1;           // line end bytes of the line before it
    std::size_t from = m_begin;  // first byte not yet looked at
    bool lineStartsAtFrom = true;
    // Blocks that can hold no separator, no byte 26 and no due offset are
    // passed over without working out their lines; `start` is then brought
    // up to date only when it is needed, from the bytes before `from`.
    std::size_t startKnownTo = from; // `start` is the last line start before this
    auto isLineStart = [&](std::size_t q) {
        const char* b = m_data.get();
        return b[q - 1] == '\n' || (b[q - 1] == '\r' && b[q] != '\n');
    };
    auto catchUp = [&] {
        if (startKnownTo == from)
            return;
        const std::size_t lowest = std::max(startKnownTo, start + 1);
        for (std::size_t q = from - 1; q >= lowest; --q) {
            if (isLineStart(q)) {
                start = q;
                startEnd = lineEndBytesBefore(q);
                break;
            }
        }
        startKnownTo = from;
        lineStartsAtFrom = isLineStart(from);
    };
    auto endBefore = [&](std::size_t lineStart) { return lineStart == start ? startEnd : lineEndBytesBefore(lineStart); };
    auto land = [&](std::size_t lineStart, int endBytes) {
        m_begin = m_searchFrom = lineStart;
        m_maskValid = false;
        return endBytes;
    };
    for (;;) {
        // Before the end of the file, the bytes after each one looked at are
        // kept in the buffer: the LF after a CR, the dashes after a line start.
        const std::size_t safeEnd = m_eof ? m_end : (m_end > 9 ? m_end - 9 : 0);
        const char* base = m_data.get();
        const std::int64_t stopRel = stopAt - m_dropped;
        while (from < safeEnd) {
            if (from > 0 && safeEnd - from >= 64 && stopRel >= std::int64_t(from + 64) && !mayStartSeparator64(base + from)) {
                from += 64;
                continue;
            }
            catchUp();
            const std::size_t n = std::min<std::size_t>(64, safeEnd - from);
            const std::uint64_t valid = n == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
            const ScanMasks64 m = scanMasks64(base + from);
            const std::uint64_t lfAfter = (m.lf >> 1) | (std::uint64_t(base[from + 64] == '\n') << 63);
            const std::uint64_t lineEnds = (m.lf | (m.cr & ~lfAfter)) & valid; // last byte of each line end
            std::uint64_t starts = ((lineEnds << 1) | std::uint64_t(lineStartsAtFrom)) & valid;
            std::uint64_t due = 0; // line starts at or after stopAt
            if (stopRel <= std::int64_t(from))
                due = ~std::uint64_t(0);
            else if (stopRel < std::int64_t(from + 64))
                due = ~std::uint64_t(0) << (std::size_t(stopRel) - from);
            std::uint64_t sub = m.sub & valid;
            if (sub) {
                // The text ends at the byte 26: nothing after it counts.
                const std::uint64_t upTo = (sub & -sub) | ((sub & -sub) - 1);
                starts &= upTo;
            }
            for (std::uint64_t events = starts & (m.dash | due); events; events &= events - 1) {
                const std::size_t p = from + std::size_t(__builtin_ctzll(events));
                if ((due >> (p - from) & 1) || std::memcmp(base + p, "--------", 8) == 0)
                    return land(p, endBefore(p));
            }
            if (starts) {
                const std::size_t last = from + 63 - std::size_t(__builtin_clzll(starts));
                startEnd = endBefore(last);
                start = last;
            }
            if (sub)
                return land(start, startEnd);
            lineStartsAtFrom = (lineEnds >> (n - 1)) & 1;
            from += n;
            startKnownTo = from;
        }
        catchUp();
        if (m_eof) {
            if (lineStartsAtFrom)
                return land(from, endBefore(from));
            return land(start, startEnd);
        }
        // Keep the line being passed over; fill() may move it to the front.
        m_begin = start;
        m_searchFrom = from;
        fill();
        from = m_searchFrom;
        start = m_begin;
        startKnownTo = from;
        m_maskValid = false;
    }
}

} // namespace tavo
