// Filling the master topic table from a current index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_fit.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "platform/file_descriptor.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"
#include "platform/random_access_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace tavo {

namespace {

// The whole file in one block of the arena, read straight in: no zero-filled
// buffer, no copy. One spare byte tells whether the file grew meanwhile.
std::string_view readIntoArena(const std::string& path, TextArena& arena)
{
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        throw IoError(ioErrorText("Cannot open", path, errno));
    std::int64_t size = fd.size();
    std::size_t capacity = size > 0 ? std::size_t(size) + 1 : 4096;
    char* data = arena.adoptBlock(capacity);
    std::size_t done = 0;
    for (;;) {
        if (done == capacity) {
            // The file grew while it was read: carry on in a larger block.
            char* larger = arena.adoptBlock(capacity * 2);
            std::copy(data, data + done, larger);
            data = larger;
            capacity *= 2;
        }
        const ssize_t n = fd.read(data + done, capacity - done);
        if (n < 0)
            throw IoError(ioErrorText("Cannot read", path, errno));
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return { data, done };
}

// Lines end at CR LF, a lone CR or a lone LF; a line end at the very end
// makes no empty last line. Counted 16 bytes at a time: every LF ends a
// line, and every CR not followed by an LF.
std::size_t countLines(const char* p, const char* end)
{
    const char* const begin = p;
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i one = _mm_set1_epi8(1);
    // The byte after a vector must be readable too: it tells a CR LF apart.
    // Each byte lane counts at most 255 ends before the sums are taken.
    while (end - p > 16) {
        __m128i lanes = _mm_setzero_si128();
        for (int i = 0; i < 255 && end - p > 16; ++i, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, lf),
                _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr)));
            lanes = _mm_add_epi8(lanes, _mm_and_si128(ends, one));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        n += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n' || (*p == '\r' && !(p + 1 < end && p[1] == '\n')))
            ++n;
    }
    // A last line without a line end.
    if (end > begin && end[-1] != '\n' && end[-1] != '\r')
        ++n;
    return n;
}

} // namespace

bool ListCatalogue::LoadIndexFile()
{
    BusyScope busy(m_feedback, listName(), "Loading topic titles...");
    m_marks.clear();

    auto store = std::make_shared<TopicStore>();
    const std::string_view bytes = readIntoArena(m_indexPath, store->text());
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    const std::size_t n = countLines(p, end);

    // Nothing can fail from here on; the records are views into the text.
    store->reserve(n);
    // The percentage is worked out only at the lines where its rounded value
    // can change; the bar shows nothing new in between.
    const double last = double(n > 1 ? n - 1 : 0);
    std::size_t nextProgress = 0;
    // A file none of whose lines is an index line is no index: a link to
    // some other file, say. Once one line is, the others are not looked at.
    bool formed = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (n > 1 && i == nextProgress) {
            const int percent = progressPercent(double(i), last);
            m_feedback.setBusyProgress(percent);
            nextProgress = std::max(i + 1, std::size_t(std::ceil((percent + 0.5) * last / 100.0)));
        }
        const char* e = findLineBreak<false>(p, end);
        const std::string_view line(p, std::size_t(e - p));
        if (!formed)
            formed = hasIndexLineForm(line);
        const TopicRecord record = cutIndexLine(line, store->numberTextStore());
        store->append(record);
        if (record.hasCategory)
            m_marks.markCategory(record.category);
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            e += 2;
        else if (e < end)
            ++e;
        p = e;
    }

    if ((n > 0 && !formed) || !indexFitsList(*store, m_listEntry.size))
        return false;
    RandomAccessFile list;
    if (!list.open(m_listPath))
        throw IoError(ioErrorText("Cannot open", m_listPath, errno));
    if (!indexFitsListText(*store, list, m_kind != ListKind::Separated))
        return false;
    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
    return true;
}

} // namespace tavo
