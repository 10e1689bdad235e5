#include "catalogue/topic_bytes.h"

#include "text/decimal.h"
#include "platform/random_access_file.h"

namespace tavo {

std::string readTopicBytes(const RandomAccessFile& list, const TopicRecord& record)
{
    const std::int32_t offset = record.numberTexts ? toDecimal32(record.numberTexts->offset) : record.offset;
    return list.readAt(offset, topicLength(record));
}

std::int32_t topicLength(const TopicRecord& record)
{
    return record.numberTexts ? toDecimal32(record.numberTexts->length) : record.length;
}

} // namespace tavo
