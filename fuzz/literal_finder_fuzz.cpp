// The literal finder's vector loops against a plain search. The first byte
// of an input chooses whether case is folded and the needle's length; the
// needle follows, then the text. Every hit is asked for in turn, from the
// text's start and from an offset the second byte gives.

#include "fuzz_support.h"
#include "fulltext/literal_finder.h"

#include <string>

using namespace tavo;

namespace {

std::string folded(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return out;
}

void checkAllFrom(const LiteralFinder& finder, std::string_view text, std::string_view hay, std::string_view want,
    std::size_t from)
{
    for (;;) {
        const std::size_t expected = from > hay.size() ? std::string_view::npos : hay.find(want, from);
        const std::size_t got = finder.find(text, from);
        FUZZ_CHECK(got == expected);
        if (got == LiteralFinder::npos)
            return;
        from = got + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool fold = data[0] & 1;
    const std::size_t needleSize = 1 + ((data[0] >> 1) & 15);
    const std::size_t start = data[1];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (rest.size() < needleSize)
        return 0;
    const std::string_view needle = rest.substr(0, needleSize);
    const std::string_view text = rest.substr(needleSize);

    const LiteralFinder finder(needle, fold);
    FUZZ_CHECK(finder.size() == needle.size());
    const std::string hay = fold ? folded(text) : std::string(text);
    const std::string want = fold ? folded(needle) : std::string(needle);
    checkAllFrom(finder, text, hay, want, 0);
    checkAllFrom(finder, text, hay, want, start);
    return 0;
}
