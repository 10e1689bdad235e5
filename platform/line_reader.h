#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// Reads a text file line by line in large blocks. A line ends at CR LF, at a
// lone CR or at a lone LF; a byte 26 (Ctrl-Z) ends the text. Lines are views
// into the reader's buffer, valid until the next call of next().
class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool open(const std::string& path); // false when the file cannot be opened for reading
    void close();

    // The next line without its line end; lineEndBytes is 2, 1, or 0 for a
    // line ended by the end of the file or by a byte 26. False at the end of
    // the text. Throws IoError when reading fails.
    bool next(std::string_view& line, int& lineEndBytes);

    static constexpr std::size_t kBlockSize = 1 << 20;

private:
    // Cached position of the next occurrence of one byte in the buffer, so
    // that each byte of the file is searched once per kind of line end.
    struct Cursor {
        char byte;
        std::size_t pos;     // next occurrence, or npos when none before `scanned`
        std::size_t scanned; // with pos == npos: no occurrence in [begin, scanned)
    };

    std::size_t find(Cursor& c);
    bool fill();      // reads more bytes; false at the end of the file
    void compact();

    int m_fd = -1;
    std::vector<char> m_buf;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_stopped = false;
    Cursor m_cr { '\r', std::string::npos, 0 };
    Cursor m_lf { '\n', std::string::npos, 0 };
    Cursor m_sub { '\x1a', std::string::npos, 0 };
};

} // namespace tavo
