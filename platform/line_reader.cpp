#include "platform/line_reader.h"

#include "platform/io_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tavo {

namespace {
constexpr std::size_t npos = std::string::npos;
}

LineReader::~LineReader()
{
    close();
}

bool LineReader::open(const std::string& path)
{
    close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_buf.resize(kBlockSize);
    m_begin = m_end = 0;
    m_eof = m_stopped = false;
    for (Cursor* c : { &m_cr, &m_lf, &m_sub }) {
        c->pos = npos;
        c->scanned = 0;
    }
    return true;
}

void LineReader::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::size_t LineReader::find(Cursor& c)
{
    if (c.pos != npos && c.pos >= m_begin)
        return c.pos;
    std::size_t from = c.pos != npos ? m_begin : std::max(m_begin, c.scanned);
    if (from < m_end) {
        if (const void* hit = std::memchr(m_buf.data() + from, c.byte, m_end - from)) {
            c.pos = std::size_t(static_cast<const char*>(hit) - m_buf.data());
            return c.pos;
        }
    }
    c.pos = npos;
    c.scanned = m_end;
    return m_end;
}

void LineReader::compact()
{
    if (m_begin == 0)
        return;
    std::size_t shift = m_begin;
    std::memmove(m_buf.data(), m_buf.data() + shift, m_end - shift);
    m_end -= shift;
    m_begin = 0;
    for (Cursor* c : { &m_cr, &m_lf, &m_sub }) {
        if (c->pos != npos)
            c->pos = c->pos >= shift ? c->pos - shift : npos;
        c->scanned = c->scanned >= shift ? c->scanned - shift : 0;
        if (c->pos == npos && c->scanned > m_end)
            c->scanned = 0;
    }
}

bool LineReader::fill()
{
    if (m_eof || m_fd < 0)
        return false;
    if (m_end == m_buf.size()) {
        compact();
        if (m_end == m_buf.size())
            m_buf.resize(m_buf.size() * 2); // a line longer than the buffer
    }
    for (;;) {
        ssize_t n = ::read(m_fd, m_buf.data() + m_end, m_buf.size() - m_end);
        if (n > 0) {
            m_end += std::size_t(n);
            return true;
        }
        if (n == 0) {
            m_eof = true;
            return false;
        }
        if (errno != EINTR)
            throw IoError(std::string("Read error: ") + std::strerror(errno));
    }
}

bool LineReader::next(std::string_view& line, int& lineEndBytes)
{
    if (m_stopped)
        return false;
    for (;;) {
        std::size_t cr = find(m_cr);
        std::size_t lf = find(m_lf);
        std::size_t sub = find(m_sub);
        std::size_t e = std::min({ cr, lf, sub });
        const char* base = m_buf.data();
        if (e == m_end) {
            if (fill())
                continue;
            if (m_begin == m_end)
                return false;
            line = std::string_view(base + m_begin, m_end - m_begin);
            lineEndBytes = 0;
            m_begin = m_end;
            return true;
        }
        if (e == sub) {
            m_stopped = true;
            if (e == m_begin)
                return false;
            line = std::string_view(base + m_begin, e - m_begin);
            lineEndBytes = 0;
            return true;
        }
        if (e == cr) {
            if (e + 1 == m_end && fill())
                continue; // the byte after the CR decides the line end
            base = m_buf.data();
            lineEndBytes = (e + 1 < m_end && base[e + 1] == '\n') ? 2 : 1;
        } else {
            lineEndBytes = 1;
        }
        line = std::string_view(base + m_begin, e - m_begin);
        m_begin = e + std::size_t(lineEndBytes);
        return true;
    }
}

} // namespace tavo
