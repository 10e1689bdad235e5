/*
 * Finds the word at a place in a line by two walks over the text: back from the place to the
 * word's start, then forward from that start to its end. Characters fall into blanks, separators
 * and the rest, and a run of separators counts as a word of its own.
 */
#include "view/text_cursor_words.h"

namespace tavo {

namespace {

// The characters a text cursor's word moves stop at, besides blanks.
bool isWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\': return true;
    default: return false;
    }
}

} // namespace

std::pair<int, int> textCursorWordAt(const QString& text, int at)
{
    const int length = int(text.size());
    at = std::clamp(at, 0, length);
    auto blank = [&](int i) { return text[i].isSpace(); };
    auto separator = [&](int i) { return isWordSeparator(text[i]); };
    int start = at;
    // At 0, or at the end of the line after a blank or separator, the start stays where it is.
    if (at > 0 && !(at == length && (blank(at - 1) || separator(at - 1)))) {
        // Beginning one character further on lets a place before a word's first letter find that
        // word. In "ab cd", 3 begins at 4 and gives 3 to 5, while 2 begins at 3, passes the blank
        // and gives 0 to 2.
        start = at < length ? at + 1 : at;
        while (start > 0 && blank(start - 1))
            --start;
        if (start > 0 && separator(start - 1)) {
            while (start > 0 && separator(start - 1))
                --start;
        } else {
            while (start > 0 && !blank(start - 1) && !separator(start - 1))
                --start;
        }
    }
    // In "a--b", place 2 gives 1 to 3. A start on a blank, possible only at the head of the line,
    // gives an empty range.
    int end = start;
    if (end < length) {
        if (separator(end)) {
            ++end;
            while (end < length && separator(end))
                ++end;
        } else {
            while (end < length && !blank(end) && !separator(end))
                ++end;
        }
    }
    return { start, end };
}

} // namespace tavo
