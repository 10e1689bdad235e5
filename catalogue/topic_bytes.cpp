/*
 * Turns a row of the topic store into a byte range of the list and reads it, whole or up to the
 * first NUL. Both readers get offset and length the same way: parsed from the kept number texts
 * when the row has them, else from the stored integers.
 */
#include "catalogue/topic_bytes.h"

#include "text/decimal.h"
#include "platform/random_access_file.h"

#include <algorithm>

namespace tavo {

namespace {

std::int32_t offsetOf(const TopicStore& store, std::size_t row)
{
    const NumberTexts* texts = store.numberTexts(row);
    return texts ? toDecimal32(texts->offset) : store.offset(row);
}

} // namespace

std::string readTopicBytes(const RandomAccessFile& list, const TopicStore& store, std::size_t row)
{
    const std::int32_t offset = offsetOf(store, row);
    return list.readAt(offset, topicLength(store, row));
}

std::string readTopicText(const RandomAccessFile& list, const TopicStore& store, std::size_t row)
{
    const std::int32_t offset = offsetOf(store, row);
    const std::int32_t length = topicLength(store, row);
    // The range is checked as a whole read would check it: a shrunk list
    // fails here, not after a part was shown.
    if (offset < 0 || length < 0)
        return list.readAt(offset, length); // throws
    (void)list.readAt(std::int64_t(offset) + length, 0);
    std::string text;
    for (std::int64_t done = 0; done < length;) {
        // A length of 2.5 MiB is read as 1, 1 and 0.5 MiB.
        const std::int64_t piece = std::min<std::int64_t>(kTopicTextPiece, length - done);
        // `done` is 64 bits wide, so the sum cannot overflow for an offset near 2^31.
        const std::string bytes = list.readAt(offset + done, piece);
        const std::size_t nul = bytes.find('\0');
        // Without a NUL, nul is npos and append takes the whole piece.
        text.append(bytes, 0, nul);
        if (nul != std::string::npos)
            break;
        done += piece;
    }
    return text;
}

std::int32_t topicLength(const TopicStore& store, std::size_t row)
{
    return store.numberTexts(row) ? toDecimal32(store.numberTexts(row)->length) : store.length(row);
}

} // namespace tavo
