#pragma once

#include "catalogue/entry_scanner.h"

namespace tavo {

// An errata list: an introduction, then entries, each a heading line
// ("AAA   Adjust After BCD Addition") underlined by a rule of bytes C4h.
// The heading's first column, up to a run of two blanks or a tab, is the
// identifier ("POP CS" keeps its single blank); the rest is the title.
class ErrataScanner : public EntryScanner {
public:
    static constexpr char kCategory = 'C';

    void line(std::string_view text, std::int64_t start) override;

private:
    std::string m_previous;
    std::int64_t m_previousStart = -1;
};

// A heading's identifier and title; a heading without a second column is both.
struct ErrataHeading {
    std::string identifier;
    std::string title;
};
ErrataHeading splitErrataHeading(std::string_view heading);

} // namespace tavo
