/*
 * Turns the text of a cross reference, a table reference or the go-to box into a LinkTarget, whose
 * pattern has '?' where the text names nothing. parseLinkTarget tries the forms in turn over one
 * Reader, which moves forward as parts match: tables, then the forms with a leading word or '@',
 * and last the interrupt form, which gets whatever is left. Most forms end in finish, which
 * refuses leftover text. parseGoToText rewrites shorthands into these forms, and withInterrupt
 * fills in a missing interrupt afterwards. On false the target may be partly filled.
 */
#include "links/link_target.h"

#include "text/ascii_case.h"

#include <array>

namespace tavo {

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Titles write a variable digit in lower case ("PORT xxxx").
std::string lowerX(std::string digits)
{
    for (char& c : digits)
        if (c == 'X')
            c = 'x';
    return digits;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upperAsciiChar(text[i]) != prefix[i])
            return false;
    return true;
}

// A reading position over the target's text.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    bool done() const { return at >= text.size(); }
    char peek() const { return done() ? '\0' : text[at]; }
    // Only the text's side is upper-cased, here and in takeWord, so a letter or word asked for
    // must be in upper case. At the end peek gives '\0', which matches none of the signs asked
    // for, so the position never passes the text's size.
    bool take(char c)
    {
        if (upperAsciiChar(peek()) != c)
            return false;
        ++at;
        return true;
    }
    bool takeWord(std::string_view word)
    {
        if (!startsWithNoCase(text.substr(at), word))
            return false;
        at += word.size();
        return true;
    }
    void skipBlanks()
    {
        while (!done() && isBlank(text[at]))
            ++at;
    }
    // Up to `most` hex digits, at least one, then an optional 'h'; written
    // as `width` upper-case digits, zeros in front. The letter x stands for
    // a variable digit ("xxxxh") and is kept.
    bool hex(std::size_t most, std::size_t width, std::string& out, bool allowX = false)
    {
        std::size_t count = 0;
        std::string digits;
        while (!done() && (isHex(text[at]) || (allowX && (text[at] == 'x' || text[at] == 'X')))) {
            // One digit too many fails the whole target instead of leaving a rest: "INT 213" is
            // refused, not read as 21.
            if (++count > most)
                return false;
            digits.push_back(upperAsciiChar(text[at]));
            ++at;
        }
        if (count == 0)
            return false;
        if (!done() && (text[at] == 'h' || text[at] == 'H'))
            ++at;
        // Appends to out, so callers build a pattern field by field; with width 4, "3F8h" adds
        // "03F8". More digits than width are kept as they are, which the MEM and SF forms use to
        // tell short values from long ones.
        out.append(width > count ? width - count : 0, '0');
        out += digits;
        return true;
    }
    // A quoted word: the text between a pair of double quotes.
    bool quoted(std::string& out)
    {
        skipBlanks();
        // A missing word is no error and leaves out as it was; an opened quote must close around
        // at least one character.
        if (peek() != '"')
            return true;
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos || close == at + 1)
            return false;
        out.assign(text.substr(at + 1, close - at - 1));
        at = close + 1;
        return true;
    }
};

constexpr std::array<std::string_view, 6> kByteRegisters { "BL", "BH", "CL", "CH", "DL", "DH" };
constexpr std::array<std::string_view, 11> kWordRegisters { "BX", "CX", "DX", "SI", "DI", "BP", "SP", "ES", "DS", "FS", "GS" };

// The interrupt identifier's fields: interrupt, AH, AL, a register's name
// and its value (12 characters in all).
bool registerFields(Reader& in, std::string& pattern)
{
    // pattern holds the interrupt; AH, AL and the register follow.
    std::string ah = "??", al = "??", name = "??", value = "????";
    bool any = false;
    for (;;) {
        in.skipBlanks();
        std::string reg;
        for (int i = 0; i < 2 && !in.done(); ++i)
            reg.push_back(upperAsciiChar(in.text[in.at++]));
        if (reg.size() != 2 || !in.take('='))
            return false;
        std::string v;
        if (reg == "AX") {
            if (!in.hex(4, 4, v))
                return false;
            ah = v.substr(0, 2);
            al = v.substr(2, 2);
        } else if (reg == "AH" || reg == "AL") {
            if (!in.hex(2, 2, v))
                return false;
            (reg == "AH" ? ah : al) = v;
        } else if (reg == "SF") {
            // Two digits or four, as the list writes them.
            if (!in.hex(4, 2, v))
                return false;
            name = reg;
            value = v.size() > 2 ? std::string(4 - v.size(), '0') + v : v + "??";
        } else {
            bool byteRegister = false, wordRegister = false;
            for (std::string_view r : kByteRegisters)
                byteRegister = byteRegister || r == reg;
            for (std::string_view r : kWordRegisters)
                wordRegister = wordRegister || r == reg;
            if (!byteRegister && !wordRegister)
                return false;
            if (!in.hex(byteRegister ? 2 : 4, byteRegister ? 2 : 4, v))
                return false;
            name = reg;
            value = byteRegister ? v + "??" : v;
        }
        any = true;
        in.skipBlanks();
        if (!in.take('/'))
            break;
    }
    pattern += ah + al + name + value;
    return any;
}

// Ends a topic form: an optional quoted word, then nothing but blanks. Anything left over means
// the text was not of this form.
bool finish(Reader& in, LinkTarget& target)
{
    if (!in.quoted(target.word))
        return false;
    in.skipBlanks();
    return in.done();
}

bool interruptTarget(Reader& in, LinkTarget& target)
{
    target.list = LinkList::Interrupts;
    target.pattern.clear();
    if (in.takeWord("INT")) {
        in.skipBlanks();
        if (!in.hex(2, 2, target.pattern))
            return false;
        in.skipBlanks();
        if (in.take('/')) {
            if (!registerFields(in, target.pattern))
                return false;
        } else {
            target.pattern += "??????????";
        }
    } else {
        target.pattern = "??";
        target.needsInterrupt = true;
        if (!registerFields(in, target.pattern))
            return false;
    }
    return finish(in, target);
}

} // namespace

const char* linkListFileName(LinkList list)
{
    switch (list) {
    case LinkList::Interrupts: return "INTERRUP.LST";
    case LinkList::Ports: return "PORTS.LST";
    case LinkList::Memory: return "MEMORY.LST";
    case LinkList::Cmos: return "CMOS.LST";
    case LinkList::Msr: return "MSR.LST";
    case LinkList::I2c: return "I2C.LST";
    case LinkList::FarCalls: return "FARCALL.LST";
    case LinkList::Opcodes: return "OPCODES.LST";
    case LinkList::Smm: return "SMM.LST";
    }
    return "";
}

bool parseLinkTarget(std::string_view text, LinkTarget& target)
{
    text = trimmed(text);
    // Clears what an earlier parse left, so text must not view into target's own strings.
    target = LinkTarget {};
    if (text.empty() || text.size() > kMaxTargetLength)
        return false;
    Reader in { text };

    if (in.take('#')) {
        target.kind = LinkTarget::Kind::Table;
        const char first = upperAsciiChar(in.peek());
        // Five digits, or a list's letter and four; digits alone leave the list at Interrupts.
        std::size_t digits = 5;
        if (!isDigit(first)) {
            switch (first) {
            case 'P': target.list = LinkList::Ports; break;
            case 'M': target.list = LinkList::Memory; break;
            case 'C': target.list = LinkList::Cmos; break;
            case 'F': target.list = LinkList::FarCalls; break;
            case 'I': target.list = LinkList::I2c; break;
            case 'R': target.list = LinkList::Msr; break;
            case 'S': target.list = LinkList::Smm; break;
            default: return false;
            }
            target.table.push_back(first);
            ++in.at;
            digits = 4;
        }
        for (std::size_t i = 0; i < digits; ++i) {
            if (!isDigit(in.peek()))
                return false;
            target.table.push_back(in.text[in.at++]);
        }
        if (isDigit(in.peek()))
            return false;
        in.skipBlanks();
        if (in.done())
            return true;
        // "#00602 at INT 16/AX=6F07h"
        if (!in.takeWord("AT") || !isBlank(in.peek()))
            return false;
        // Parsed only to check that it names a topic; the text itself is kept. A table here is
        // refused, and since each nested call gets a shorter text, a chain of "at" parts comes to
        // an end.
        LinkTarget where;
        if (!parseLinkTarget(text.substr(in.at), where) || where.kind != LinkTarget::Kind::Topic)
            return false;
        target.fallback.assign(trimmed(text.substr(in.at)));
        return true;
    }

    // Takes a leading word only when a blank follows, then starts the pattern with the list's
    // letter. Otherwise the position is back at 0 for the next form. Once the word is taken, a
    // later failure refuses the target; no other form is tried.
    auto prefixed = [&](std::string_view word, LinkList list, char letter) {
        if (!in.takeWord(word))
            return false;
        if (!isBlank(in.peek())) {
            in.at = 0;
            return false;
        }
        in.skipBlanks();
        target.list = list;
        target.pattern.assign(1, letter);
        return true;
    };
    if (prefixed("PORT", LinkList::Ports, 'P')) {
        // "PORT xxxxh" is a port set by configuration; its chip is the quoted word.
        if (!in.hex(4, 4, target.pattern, true))
            return false;
        if (target.pattern.find('X') != std::string::npos) {
            target.head = "PORT " + lowerX(target.pattern.substr(1, 4));
            target.pattern += "????";
            return finish(in, target);
        }
        if (in.take('-')) {
            if (!in.hex(4, 4, target.pattern))
                return false;
        } else {
            target.pattern += "????";
        }
        return finish(in, target);
    }
    if (prefixed("MEM", LinkList::Memory, 'M')) {
        std::string first;
        // Up to four digits are filled to four: "MEM 40h:17h" gives "M00400017". Five or more come
        // back unfilled and are taken as a linear address, so "MEM C0000h" gives "M000C0000".
        if (!in.hex(8, 4, first, true))
            return false;
        if (first.size() > 4) {
            // A linear address: "MEM FEC00000h".
            target.pattern += std::string(8 - first.size(), '0') + first;
            target.head = "MEM " + lowerX(target.pattern.substr(1)) + "h";
            return finish(in, target);
        }
        target.pattern += first;
        if (in.take(':')) {
            if (!in.hex(4, 4, target.pattern, true))
                return false;
        } else {
            target.pattern += "????";
        }
        return finish(in, target);
    }
    if (prefixed("CMOS", LinkList::Cmos, 'R')) {
        if (!in.hex(2, 2, target.pattern))
            return false;
        // A range of addresses ("CMOS 2Eh-2Fh") leads to its first.
        std::string last;
        // The end is read only to check it and to move past it; left unread, it would make finish
        // fail.
        if (in.take('-') && !in.hex(2, 2, last))
            return false;
        return finish(in, target);
    }
    if (prefixed("MSR", LinkList::Msr, 'S')) {
        if (!in.hex(8, 8, target.pattern))
            return false;
        // A range of registers ("MSR 00000200h-0000020Fh") leads to its first.
        std::string last;
        if (in.take('-') && !in.hex(8, 8, last))
            return false;
        return finish(in, target);
    }
    if (prefixed("I2C", LinkList::I2c, 'I')) {
        // A device, then its sub-address, then a value written there
        // ("I2C 86h/28h/19h"): the value names no topic of its own.
        if (!in.hex(2, 2, target.pattern))
            return false;
        if (in.take('/')) {
            if (!in.hex(2, 2, target.pattern))
                return false;
            std::string value;
            if (in.take('/') && !in.hex(2, 2, value))
                return false;
            // Device and sub-address stand right after the letter: "I8628" gives "I2C 86h/28h". A
            // device alone sets no head.
            target.head = "I2C " + target.pattern.substr(1, 2) + "h/" + target.pattern.substr(3, 2) + "h";
        }
        return finish(in, target);
    }
    auto farCall = [&] {
        target.list = LinkList::FarCalls;
        // Needed for the route through '@', where prefixed has not set the pattern. "@F000h:FFF0h"
        // gives "@F000FFF0".
        target.pattern = "@";
        return in.hex(4, 4, target.pattern, true) && in.take(':') && in.hex(4, 4, target.pattern, true) && finish(in, target);
    };
    if (prefixed("CALL", LinkList::FarCalls, '@'))
        return farCall();
    if (in.take('@'))
        return farCall();
    // Unlike the words above, OPCODE may be followed directly by a quote. With nothing after it,
    // the empty word fails below.
    if (startsWithNoCase(text, "OPCODE") && (text.size() == 6 || isBlank(text[6]) || text[6] == '"')) {
        in.at = 6;
        target.list = LinkList::Opcodes;
        in.skipBlanks();
        if (in.peek() == '"') {
            if (!in.quoted(target.word))
                return false;
        } else {
            while (!in.done() && !isBlank(in.peek()))
                target.word.push_back(in.text[in.at++]);
        }
        in.skipBlanks();
        return in.done() && !target.word.empty();
    }
    in.at = 0;
    return interruptTarget(in, target);
}

bool parseGoToText(std::string_view text, LinkTarget& target)
{
    const std::string_view t = trimmed(text);
    // "21/4C" and "2F/1600": hex digits on both sides of one slash.
    const std::size_t slash = t.find('/');
    if (slash == 2 && (t.size() == 5 || t.size() == 7)) {
        bool allHex = true;
        for (std::size_t i = 0; i < t.size(); ++i)
            allHex = allHex && (i == slash || isHex(t[i]));
        if (allHex) {
            // The length picks the register: five characters such as "21/4C" give "INT 21/AH=4Ch",
            // seven such as "2F/1600" give "INT 2F/AX=1600h".
            const std::string form = "INT " + std::string(t.substr(0, 2)) + (t.size() == 5 ? "/AH=" : "/AX=")
                + std::string(t.substr(3)) + "h";
            return parseLinkTarget(form, target);
        }
    }
    // A bare interrupt number: "21".
    if (t.size() == 2 && isHex(t[0]) && isHex(t[1]))
        return parseLinkTarget("INT " + std::string(t), target);
    return parseLinkTarget(t, target);
}

bool withInterrupt(LinkTarget& target, std::string_view fromIdentifier)
{
    // A complete target passes untouched, so this can be called for a target of either kind.
    if (!target.needsInterrupt)
        return true;
    // A port's identifier, for one, starts with 'P', which is no hex digit, so it has no interrupt
    // to give.
    if (fromIdentifier.size() < 2 || !isHex(fromIdentifier[0]) || !isHex(fromIdentifier[1]))
        return false;
    target.pattern[0] = upperAsciiChar(fromIdentifier[0]);
    target.pattern[1] = upperAsciiChar(fromIdentifier[1]);
    target.needsInterrupt = false;
    return true;
}

} // namespace tavo
