#pragma once

#include "catalogue/topic_store.h"

#include <cstdint>
#include <string>

namespace tavo {

class RandomAccessFile;

// The exact bytes of a record's topic, read through the open list's handle.
// The record's offset and length are checked against the file before any
// buffer is allocated. Throws NumberError when the record's offset or length
// is not a number, IoError when the bytes cannot be read (a range beyond the
// end of a shrunk list, a handle that is not open).
std::string readTopicBytes(const RandomAccessFile& list, const TopicStore& store, std::size_t row);

// The bytes of the record's topic up to its first NUL, which ends the text
// a topic shows. Read in pieces of kTopicTextPiece bytes, so that a topic
// spanning a hole of zeros costs what it shows, not what it claims. The
// whole range is checked first as readTopicBytes checks it; throws as it does.
std::string readTopicText(const RandomAccessFile& list, const TopicStore& store, std::size_t row);
inline constexpr std::int32_t kTopicTextPiece = 1 << 20;

// The number of bytes readTopicBytes reads for the record, unchecked against
// the file. Throws NumberError as readTopicBytes does.
std::int32_t topicLength(const TopicStore& store, std::size_t row);

} // namespace tavo
