#include "platform/line_reader.h"

#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace tavo {

bool LineReader::open(const std::string& path)
{
    m_fd = FileDescriptor::openForReading(path);
    if (!m_fd.isOpen())
        return false;
    m_path = path;
    if (m_capacity != kBlockSize) {
        m_data.reset(new char[kBlockSize + kSlack]);
        m_capacity = kBlockSize;
    }
    std::memset(m_data.get(), 0, kSlack); // never read uninitialised, even as slack
    m_begin = m_searchFrom = m_end = 0;
    m_maskValid = false;
    m_eof = m_stopped = false;
    return true;
}

void LineReader::close()
{
    m_fd.reset();
}

void LineReader::compact()
{
    if (m_begin == 0)
        return;
    std::memmove(m_data.get(), m_data.get() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_searchFrom -= m_begin;
    m_begin = 0;
    m_maskValid = false;
}

bool LineReader::fill()
{
    if (m_eof || !m_fd.isOpen())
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
    const ssize_t n = m_fd.read(m_data.get() + m_end, m_capacity - m_end);
    if (n < 0)
        throw IoError(ioErrorText("Read error", m_path, errno));
    if (n == 0) {
        m_eof = true;
        return false;
    }
    m_end += std::size_t(n);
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
    if (m_stopped || !m_fd.isOpen())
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
            if (e == m_begin)
                return false;
            line = std::string_view(base + m_begin, e - m_begin);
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

} // namespace tavo
