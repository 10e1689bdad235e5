#include "catalogue/topic_bytes.h"

#include "text/decimal.h"
#include "platform/random_access_file.h"

namespace tavo {

std::string readTopicBytes(const RandomAccessFile& list, const TopicRecord& record)
{
    const std::int32_t offset = toDecimal32(record.offset);
    const std::int32_t length = toDecimal32(record.length);
    return list.readAt(offset, length);
}

} // namespace tavo
