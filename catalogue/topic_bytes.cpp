#include "catalogue/topic_bytes.h"

#include "catalogue/decimal.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"

namespace tavo {

std::string readTopicBytes(const RandomAccessFile& list, const TopicRecord& record)
{
    const auto offset = parseDecimal32(record.offset);
    if (!offset)
        throw IoError("'" + record.offset + "' is not a valid integer value");
    const auto length = parseDecimal32(record.length);
    if (!length)
        throw IoError("'" + record.length + "' is not a valid integer value");
    return list.readAt(*offset, *length);
}

} // namespace tavo
