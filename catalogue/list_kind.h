#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

class RandomAccessFile;

// How a list's topics are told apart. Most lists open each topic with a
// separator line; two have none and are read as entries of their own shape.
enum class ListKind {
    Separated, // separator lines, or none at all: then the file is one topic
    Glossary,  // a term at the line start, its definition on tab-indented lines
    Errata,    // a heading underlined by a rule of box-drawing dashes (byte C4h)
};

// The kind shown by the first lines of a list (a prefix of its text): any
// separator line makes it Separated, so the lists that have them are never
// read otherwise; two entries of one of the other shapes make it that kind.
// Anything else is Separated, which reads a file without separators as one topic.
ListKind recogniseListKind(std::string_view head);

// The same for the first kRecognitionBytes of a file; Separated when it
// cannot be read (the separator scan then says why). Throws nothing.
ListKind recogniseListFile(const std::string& path);
// The same for the bytes an open handle reads.
ListKind recogniseListFile(const RandomAccessFile& file);
// The same for files read as one text (a list's parts).
ListKind recogniseListFiles(const std::vector<std::string>& paths);
inline constexpr std::size_t kRecognitionBytes = 128 * 1024;

// A rule line of an errata list: three or more bytes C4h, blanks after them allowed.
bool isErrataRule(std::string_view line);

} // namespace tavo
