#pragma once

#include <string>
#include <string_view>

namespace tavo {

// The lists a target can name; each is found by its file name in the open
// list's folder.
enum class LinkList { Interrupts, Ports, Memory, Cmos, Msr, I2c, FarCalls, Opcodes, Smm };

// The file name of a list ("PORTS.LST"), upper case.
const char* linkListFileName(LinkList list);

// A cross reference or a table reference, parsed.
struct LinkTarget {
    enum class Kind { Topic, Table };
    Kind kind = Kind::Topic;
    LinkList list = LinkList::Interrupts;
    // Topic: the identifier as the list's separator lines write it, upper
    // case, with '?' where the target names nothing ("214C????????"). An
    // interrupt target without its interrupt ("AH=4Ch") starts with "??"
    // and takes it from the topic it stands in (withInterrupt).
    std::string pattern;
    bool needsInterrupt = false;
    // The quoted word that picks among the topics of one identifier; for
    // an opcode the opcode itself.
    std::string word;
    // Table: its number as its anchor writes it ("01234", "P0123").
    std::string table;
    // "#00602 at INT 16/AX=6F07h": where the table is, should it be missing.
    std::string fallback;
    // How the title of the topic it names starts ("I2C 9Ch/0Dh", "MEM
    // FEC00000h", "PORT xxxx"), for the lists whose identifiers write these
    // forms in more than one way; empty where the identifier says it all.
    std::string head;
};

// Longer targets are never parsed: no list writes one.
inline constexpr std::size_t kMaxTargetLength = 160;

// Parses one target (blanks around it ignored). False for anything that is
// not one of the forms, at a cost bounded by kMaxTargetLength.
bool parseLinkTarget(std::string_view text, LinkTarget& target);

// Parses the go-to box's text: any target, or the shorthands "21/4C"
// (INT 21/AH=4Ch) and "2F/1600" (INT 2F/AX=1600h).
bool parseGoToText(std::string_view text, LinkTarget& target);

// Gives an interrupt target without its interrupt the one of the topic it
// stands in (that topic's identifier); false when that has none.
bool withInterrupt(LinkTarget& target, std::string_view fromIdentifier);

} // namespace tavo
