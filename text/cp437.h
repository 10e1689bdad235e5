#pragma once

#include <array>

namespace tavo {

// Code page 437, the PC's own character set. Bytes 0x00-0x1F and 0x7F are the
// control characters, as in the published mapping, not the glyphs the PC's
// screen showed for them: the lists need their tabs, carriage returns and line
// feeds to stay what they are, and use no other control byte as a picture.
extern const std::array<char16_t, 256> kCodePage437;

} // namespace tavo
