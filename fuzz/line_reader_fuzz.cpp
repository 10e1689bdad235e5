// The block-wise line reader against a plain splitter. The first three
// bytes of an input choose a padding that moves the rest of it next to a
// block boundary: the end of the file, or the byte after the padding, lands
// just under, at or past one or two block sizes.

#include "fuzz_support.h"
#include "platform/line_reader.h"

#include <string>

using namespace tavo;

namespace {

std::string padded(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return std::string(reinterpret_cast<const char*>(data), size);
    const std::string_view body(reinterpret_cast<const char*>(data + 3), size - 3);
    const int blocks = (data[0] & 3) == 3 ? 1 : data[0] & 3;
    if (blocks == 0)
        return std::string(body);
    const bool anchorAfterPadding = data[0] & 4;
    const char filler = (data[0] & 8) ? ' ' : 'A';
    const std::ptrdiff_t delta = static_cast<std::int8_t>(data[1]);
    const std::size_t at = data[2] % (body.size() + 1);
    const std::ptrdiff_t target = std::ptrdiff_t(blocks * LineReader::kBlockSize) + delta;
    const std::ptrdiff_t padding = target - std::ptrdiff_t(anchorAfterPadding ? at : body.size());

    std::string bytes;
    bytes.reserve(body.size() + std::size_t(padding > 0 ? padding : 0));
    bytes.append(body.substr(0, at));
    if (padding > 0)
        bytes.append(std::size_t(padding), filler);
    bytes.append(body.substr(at));
    return bytes;
}

void checkReader(LineReader& reader, const std::string& path, const std::vector<fuzz::PlainLine>& expected)
{
    FUZZ_CHECK(reader.open(path));
    std::string_view line;
    int endBytes = -1;
    std::size_t i = 0;
    while (reader.next(line, endBytes)) {
        FUZZ_CHECK(i < expected.size());
        FUZZ_CHECK(line == expected[i].text);
        FUZZ_CHECK(endBytes == expected[i].endBytes);
        ++i;
    }
    FUZZ_CHECK(i == expected.size());
    FUZZ_CHECK(!reader.next(line, endBytes)); // stays at the end
    reader.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz::scratchDir() + "/lines.lst";
    const std::string bytes = padded(data, size);
    fuzz::writeFile(path, bytes);
    const std::vector<fuzz::PlainLine> expected = fuzz::splitListPlainly(bytes);

    // A second pass with the same reader: a buffer grown by a long line is reused.
    static LineReader reader;
    checkReader(reader, path, expected);
    checkReader(reader, path, expected);
    return 0;
}
