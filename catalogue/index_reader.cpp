// Filling the master topic table from a current index file.

#include "catalogue/busy_scope.h"
#include "catalogue/index_fit.h"
#include "catalogue/index_format.h"
#include "catalogue/list_catalogue.h"
#include "platform/file_descriptor.h"
#include "platform/io_error.h"
#include "platform/line_breaks.h"
#include "platform/page_buffer.h"
#include "platform/random_access_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace tavo {

namespace {

// The whole file in one buffer sized from it, read straight in: no
// zero-filled buffer, no copy. One spare byte tells whether the file grew
// meanwhile.
PageBuffer readIndexText(const std::string& path)
{
    const FileDescriptor fd = FileDescriptor::openForReading(path);
    if (!fd.isOpen())
        throw IoError(ioErrorText("Cannot open", path, errno));
    const std::int64_t size = fd.size();
    PageBuffer bytes = PageBuffer::reusing(size > 0 ? std::size_t(size) + 1 : 4096);
    for (;;) {
        if (bytes.size() == bytes.capacity())
            bytes.reserve(bytes.capacity() * 2); // the file grew while it was read
        const std::size_t room = bytes.capacity() - bytes.size();
        const ssize_t n = fd.read(bytes.extend(room), room);
        if (n < 0)
            throw IoError(ioErrorText("Cannot read", path, errno));
        bytes.truncate(bytes.size() - room + std::size_t(n));
        if (n == 0)
            break;
    }
    return bytes;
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

    // Rows hold 32-bit positions into the text: a larger file is no index of ours.
    if (m_indexEntry && m_indexEntry->size > std::int64_t(TopicStore::kMaxIndexText))
        return false;
    PageBuffer bytes = readIndexText(m_indexPath);
    if (bytes.size() > TopicStore::kMaxIndexText)
        return false;
    std::size_t stampBytes = 0;
    if (m_files.isSet()) {
        // A set's index starts with its parts' stamp: one part changed, or
        // another set under this name, and it is stale.
        const char* const p = bytes.data();
        const char* const end = p + bytes.size();
        const char* e = findLineBreak<false>(p, end);
        if (std::string_view(p, std::size_t(e - p)) != m_partsStamp || end - e < 2 || e[0] != '\r' || e[1] != '\n')
            return false;
        stampBytes = std::size_t(e + 2 - p);
    }
    const std::size_t n = countLines(bytes.data() + stampBytes, bytes.data() + bytes.size());

    // Nothing can fail from here on. Only the numbers and the category are
    // read now; a row's identifier and title are cut when asked for.
    auto store = std::make_shared<TopicStore>();
    // The percentage is worked out only at the lines where its rounded value
    // can change; the bar shows nothing new in between.
    const double last = double(n > 1 ? n - 1 : 0);
    std::size_t nextProgress = 0;
    // A file none of whose lines is an index line is no index: a link to
    // some other file, say. Once one line is, the others are not looked at.
    const bool formed = store->cutIndexText(
        std::move(bytes), n,
        [&](std::size_t i) {
            if (n > 1 && i == nextProgress) {
                const int percent = progressPercent(double(i), last);
                m_feedback.setBusyProgress(percent);
                nextProgress = std::max(i + 1, std::size_t(std::ceil((percent + 0.5) * last / 100.0)));
            }
        },
        stampBytes);
    // A pass over one byte a row; only a byte 0 may be a row without a category.
    bool seen[256] = {};
    for (const char c : store->categories())
        seen[static_cast<unsigned char>(c)] = true;
    for (int c = 1; c < 256; ++c) {
        if (seen[c])
            m_marks.markCategory(static_cast<char>(c));
    }
    for (std::size_t i = 0; seen[0] && i < n; ++i) {
        if (store->categoryByte(i) == 0 && store->hasCategory(i)) {
            m_marks.markCategory('\0');
            break;
        }
    }

    if ((n > 0 && !formed) || !indexFitsList(*store, m_listEntry.size))
        return false;
    RandomAccessFile list;
    if (!list.openParts(m_files.paths))
        throw IoError(ioErrorText("Cannot open", m_listPath, errno));
    if (!indexFitsListText(*store, list, m_kind != ListKind::Separated))
        return false;
    adoptTable(std::move(store));
    BuildCategorySelector();
    UpdateListStatus();
    return true;
}

} // namespace tavo
