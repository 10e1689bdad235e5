#pragma once

// Shared by the fuzz targets: a scratch folder, whole-file writing, a plain
// line splitter to check the block-wise reader against, and a feedback that
// records nothing.

#include "catalogue/catalogue_feedback.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tavo::fuzz {

// Stops the run with a message; libFuzzer keeps the input that got here.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                                                    \
    do {                                                                                                                         \
        if (!(condition))                                                                                                        \
            ::tavo::fuzz::fail(#condition);                                                                                      \
    } while (0)

// One scratch folder per process, in memory when /dev/shm is there.
inline const std::string& scratchDir()
{
    static const std::string dir = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/tavo-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data()))
            fail("cannot create a scratch folder");
        return pattern;
    }();
    return dir;
}

inline void writeFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create a scratch file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            fail("cannot write a scratch file");
        done += std::size_t(n);
    }
    ::close(fd);
}

struct PlainLine {
    std::string_view text;
    int endBytes; // 2 for CR LF, 1 for a lone CR or LF, 0 at the end of the text
};

// Lines as a list reader must give them: CR LF, lone CR or lone LF end a
// line, a byte 26 ends the text, a line end at the very end makes no empty line.
// Searches with find(), a plain memchr: a byte loop here would be traced for
// coverage at every byte of a padded input's megabytes of filler.
inline std::vector<PlainLine> splitListPlainly(std::string_view bytes)
{
    std::vector<PlainLine> lines;
    const std::size_t stop = std::min(bytes.find('\x1a'), bytes.size());
    std::size_t nextCr = bytes.find('\r'), nextLf = bytes.find('\n');
    std::size_t begin = 0;
    for (;;) {
        if (nextCr < begin)
            nextCr = bytes.find('\r', begin);
        if (nextLf < begin)
            nextLf = bytes.find('\n', begin);
        const std::size_t e = std::min({ nextCr, nextLf, stop });
        if (e == stop)
            break;
        const int end = (bytes[e] == '\r' && e + 1 < stop && bytes[e + 1] == '\n') ? 2 : 1;
        lines.push_back({ bytes.substr(begin, e - begin), end });
        begin = e + std::size_t(end);
    }
    if (begin < stop)
        lines.push_back({ bytes.substr(begin, stop - begin), 0 });
    return lines;
}

class SilentFeedback : public CatalogueFeedback {
public:
    void showBusy(const std::string&, const std::string&) override {}
    void setBusyProgress(int percent) override
    {
        if (percent < 0 || percent > 100)
            fail("progress outside 0 to 100");
        if (shown.empty() || shown.back() != percent)
            shown.push_back(percent);
    }
    void closeBusy() override {}
    void showWarning(Warning warning) override { lastError = int(warning); }
    void categoriesRebuilt(const std::vector<std::string>&) override {}
    void updateListStatus(const std::string&, int) override {}
    void reportIoError(const std::string& message) override { ioError = message; }

    int lastError = 0;
    std::string ioError;
    std::vector<int> shown; // the percentages as the busy bar shows them
};

} // namespace tavo::fuzz
