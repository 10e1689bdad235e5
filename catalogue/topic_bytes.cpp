#include "catalogue/topic_bytes.h"

#include "text/decimal.h"
#include "platform/random_access_file.h"

namespace tavo {

std::string readTopicBytes(const RandomAccessFile& list, const TopicRecord& record)
{
    if (record.numberTexts)
        return list.readAt(toDecimal32(record.numberTexts->offset), toDecimal32(record.numberTexts->length));
    return list.readAt(record.offset, record.length);
}

} // namespace tavo
