#pragma once

#include <string>

namespace tavo {

// Case changes of the ASCII letters only: list text is Windows-1252 bytes,
// and names are compared the way the index and the List menu always have.
constexpr char upperAsciiChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char lowerAsciiChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string upperAscii(std::string text);

} // namespace tavo
