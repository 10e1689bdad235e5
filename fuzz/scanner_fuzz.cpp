// Scanning a list: the records against a plain scan written here from the
// list rules, then the same records read back from the index file written.

#include "catalogue/busy_scope.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_kind.h"
#include "catalogue/separated_scan.h"
#include "fuzz_support.h"
#include "platform/random_access_file.h"

#include <string>

using namespace tavo;

namespace {

using Fields = std::vector<TopicFields>;

bool isSeparator(std::string_view line)
{
    if (line.size() < 36 || line.size() > 74)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (line[std::size_t(i)] != '-')
            return false;
    }
    return line[9] == '-';
}

std::string identifierOf(std::string_view line)
{
    std::string middle(line.substr(10, line.size() - 11));
    for (char& c : middle) {
        if (c == '-')
            c = ' ';
    }
    auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!middle.empty() && blankOrControl(middle.back()))
        middle.pop_back();
    std::size_t first = 0;
    while (first < middle.size() && blankOrControl(middle[first]))
        ++first;
    return middle.substr(first);
}

std::string titleOf(std::string_view line)
{
    std::string title(line);
    for (char& c : title) {
        if (c == '\t') {
            c = ' ';
            break;
        }
    }
    return title;
}

// The scan as the rules tell it, on lines from the plain splitter; offsets
// count the line ends the file really holds.
Fields plainScan(std::string_view bytes, const std::string& upperName, std::vector<int>& shown)
{
    Fields table;
    std::int64_t offset = 0, pendingOffset = 0;
    bool sawSeparator = false, awaitingTitle = false;
    int lastEnd = 0;
    for (const fuzz::PlainLine& line : fuzz::splitListPlainly(bytes)) {
        const std::int64_t lineStart = offset;
        offset += std::int64_t(line.text.size()) + line.endBytes;
        lastEnd = line.endBytes;
        const int percent = progressPercent(double(offset), double(bytes.size()));
        if (shown.empty() || shown.back() != percent)
            shown.push_back(percent);
        if (isSeparator(line.text)) {
            if (!sawSeparator) {
                sawSeparator = true;
                table.push_back({ "[List Info]", "", "!", "0", "" });
                pendingOffset = 0;
            }
            if (!awaitingTitle) {
                table.back().length = std::to_string(lineStart - pendingOffset);
                table.emplace_back();
            }
            TopicFields& topic = table.back();
            topic.category = std::string(1, line.text[8]);
            topic.identifier = identifierOf(line.text);
            topic.offset = std::to_string(offset);
            pendingOffset = offset;
            topic.title = titleOf(line.text);
            if (line.text[8] != '!')
                awaitingTitle = true;
            else
                topic.title.clear();
        } else if (awaitingTitle) {
            table.back().title = titleOf(line.text);
            awaitingTitle = false;
        }
    }
    if (!sawSeparator)
        table.push_back({ upperName, "", "-", "0", std::to_string(offset - lastEnd) });
    else
        table.back().length = std::to_string(offset - pendingOffset);
    return table;
}

// The index holds the separator bytes 20 to 23 and 31 of an identifier or a category as blanks.
Fields asWrittenToIndex(Fields table)
{
    for (TopicFields& record : table) {
        for (std::string* field : { &record.identifier, &record.category }) {
            for (char& c : *field) {
                if (c == '\x14' || c == '\x15' || c == '\x16' || c == '\x17' || c == '\x1f')
                    c = ' ';
            }
        }
    }
    return table;
}

// Each byte 0xFE becomes a run of letters, each 0xFD a run of dashes: lines
// longer than the reader's block, and line ends and separators at every
// place in a block.
std::string stretched(std::string_view input)
{
    std::string bytes;
    for (char c : input) {
        if (c == '\xFE')
            bytes.append(40000, 'y');
        else if (c == '\xFD')
            bytes.append(997, '-');
        else
            bytes.push_back(c);
    }
    return bytes;
}

// The scan's topics and percentages as the table and the busy bar would have them.
class FieldsSink : public SeparatedScanSink {
public:
    void topic(const ScannedTopic& topic, std::int64_t length) override
    {
        rows.push_back({ topic.identifier, topic.title, std::string(1, topic.category), std::to_string(topic.offset),
            std::to_string(length) });
    }
    void progress(int percent) override
    {
        if (shown.empty() || shown.back() != percent)
            shown.push_back(percent);
    }
    Fields rows;
    std::vector<int> shown;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string listPath = fuzz::scratchDir() + "/scan.lst";
    const std::string bytes = stretched(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::writeFile(listPath, bytes);

    fuzz::SilentFeedback feedback;
    ListCatalogue scanned(feedback);
    scanned.setListPath(listPath);
    ::unlink(scanned.indexPath().c_str()); // an index of an earlier input might look current
    std::vector<int> expectedShown;
    Fields expected = plainScan(bytes, "SCAN.LST", expectedShown);

    ListCatalogue withoutIndex(feedback);
    withoutIndex.setListPath(listPath);
    FUZZ_CHECK(withoutIndex.fill(true) == ListCatalogue::Source::Scan);
    // A glossary or an errata list is read as entries, which the plain
    // scan knows nothing of: the scan with an index must then agree with
    // the one without.
    if (recogniseListFile(listPath) != ListKind::Separated) {
        expected = fieldsOf(withoutIndex.topics());
        expectedShown = feedback.shown;
    }
    FUZZ_CHECK(fieldsOf(withoutIndex.topics()) == expected);
    FUZZ_CHECK(feedback.shown == expectedShown);
    if (recogniseListFile(listPath) == ListKind::Separated) {
        // Blocks of a few bytes: their edges fall inside separators, titles and CR LF pairs.
        RandomAccessFile file;
        FUZZ_CHECK(file.open(listPath));
        FieldsSink sink;
        FUZZ_CHECK(
            scanSeparatedList(file, std::int64_t(bytes.size()), "SCAN.LST", ListCatalogue::kMaxListSize, sink, 1 + size % 97));
        FUZZ_CHECK(sink.rows == expected);
        FUZZ_CHECK(sink.shown == expectedShown);

        // In pieces at once, split where the input's size puts them: each
        // piece but the first starts at a separator, and they join into the
        // scan of the whole.
        std::vector<FieldsSink> pieces(2 + size % 5);
        std::vector<SeparatedScanSink*> each;
        for (FieldsSink& piece : pieces)
            each.push_back(&piece);
        const std::size_t used = scanSeparatedListInPieces(file, std::int64_t(bytes.size()), "SCAN.LST",
            ListCatalogue::kMaxListSize, each, 1, 1 + size % 89);
        FUZZ_CHECK(used >= 1);
        Fields joined;
        for (std::size_t k = 0; k < used; ++k)
            joined.insert(joined.end(), pieces[k].rows.begin(), pieces[k].rows.end());
        FUZZ_CHECK(joined == expected);
        FUZZ_CHECK(pieces[0].shown == expectedShown);
    }
    FUZZ_CHECK(::access(scanned.indexPath().c_str(), F_OK) != 0);
    feedback.shown.clear();
    FUZZ_CHECK(scanned.fill(false) == ListCatalogue::Source::Scan);
    FUZZ_CHECK(feedback.lastError == 0);
    FUZZ_CHECK(fieldsOf(scanned.topics()) == expected);
    FUZZ_CHECK(feedback.shown == expectedShown);

    ListCatalogue reopened(feedback);
    reopened.setListPath(listPath);
    FUZZ_CHECK(reopened.fill(false) == ListCatalogue::Source::IndexFile);
    FUZZ_CHECK(fieldsOf(reopened.topics()) == asWrittenToIndex(fieldsOf(scanned.topics())));
    FUZZ_CHECK(reopened.selectorEntries() == scanned.selectorEntries());
    return 0;
}
