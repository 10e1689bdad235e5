/*
 * Upper-cases a whole string byte by byte, leaving non-ASCII bytes alone.
 */
#include "text/ascii_case.h"

namespace tavo {

std::string upperAscii(std::string text)
{
    for (char& c : text)
        c = upperAsciiChar(c);
    return text;
}

} // namespace tavo
