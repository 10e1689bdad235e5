/*
 * Turns a record's offset and length into bytes read from the open list, either the whole topic at
 * once or its text in pieces up to the first NUL. Both ways take the length from topicLength.
 */
#include "catalogue/topic_bytes.h"

#include "text/decimal.h"
#include "platform/random_access_file.h"

#include <algorithm>

namespace tavo {

std::string readTopicBytes(const RandomAccessFile& list, const TopicRecord& record)
{
    // With numberTexts set, the record's own offset may be a mere 0 put in for an unreadable
    // number, so the text is converted again and throws instead of reading the wrong place.
    const std::int32_t offset = record.numberTexts ? toDecimal32(record.numberTexts->offset) : record.offset;
    return list.readAt(offset, topicLength(record));
}

std::string readTopicText(const RandomAccessFile& list, const TopicRecord& record)
{
    const std::int32_t offset = record.numberTexts ? toDecimal32(record.numberTexts->offset) : record.offset;
    const std::int32_t length = topicLength(record);
    // The range is checked as a whole read would check it: a shrunk list
    // fails here, not after a part was shown.
    if (offset < 0 || length < 0)
        return list.readAt(offset, length); // throws
    (void)list.readAt(std::int64_t(offset) + length, 0);
    std::string text;
    for (std::int64_t done = 0; done < length;) {
        // A length of 3,000,000 is read as two pieces of 1,048,576 and one of 902,848.
        const std::int64_t piece = std::min<std::int64_t>(kTopicTextPiece, length - done);
        const std::string bytes = list.readAt(offset + done, piece);
        const std::size_t nul = bytes.find('\0');
        text.append(bytes, 0, nul);
        if (nul != std::string::npos)
            break;
        done += piece;
    }
    return text;
}

std::int32_t topicLength(const TopicRecord& record)
{
    return record.numberTexts ? toDecimal32(record.numberTexts->length) : record.length;
}

} // namespace tavo
