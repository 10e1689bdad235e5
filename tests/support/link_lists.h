/*
 * Builds each list in memory as a short header followed by topics, and then writes them all into
 * one folder. A topic is a separator line carrying its category and identifier, followed by its
 * text lines. Every line, the last included, ends in CR LF, so pieces can be appended without a
 * line end between them. The topics refer to each other across lists by identifier, table number
 * and words of the title, so a change to one of these has to be matched where another topic names
 * it.
 */
#pragma once

// A folder of small lists that link to each other, written for the tests of
// links: an interrupt list with several topics per identifier and tables,
// and one list for each prefix a target can name, some of them named in
// another case than the prefix's list name.

#include "support/list_files.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace support {

// The file names as written (not all upper case).
inline const char* const kLinkInterruptList = "INTERRUP.LST";
inline const char* const kLinkPortsList = "ports.lst";
inline const char* const kLinkMemoryList = "Memory.Lst";

// For 'D' and "2100" the first line is "--------D-2100" and 34 more dashes, 48 bytes in all.
inline QByteArray linkTopic(char category, const QByteArray& identifier, const QByteArrayList& lines)
{
    // 48 is a minimum width: a longer identifier would lengthen the line, not be cut.
    QByteArrayList all { separator(category, identifier, 48) };
    all += lines;
    return joinLines(all);
}

inline QByteArray linkInterruptList()
{
    QByteArray text = joinLines({ "Interrupt list written for the link tests", "" });
    text += linkTopic('!', "Admin", { "About this list", "Nothing here links." });
    text += linkTopic('D', "2100", { "INT 21 - DOS 1+ - TERMINATE PROGRAM", "\tAH = 00h", "SeeAlso: AH=4Ch" });
    // Stands before the general 214C, so a search that takes the first identifier beginning with
    // 214C stops here instead.
    text += linkTopic('D', "214C01", { "INT 21 - VENDOR X - EXIT WITH AL=01h", "\tAX = 4C01h" });
    // Gathers many forms of reference: a function of the same interrupt, another interrupt, tables
    // here and in the ports list, a port range, memory, CMOS and a title word in quotes. AH=4Dh
    // and AH=99h have no topic in this list. The SeeAlso runs on into a second line that starts
    // with a tab.
    text += linkTopic('D', "214C",
        { "INT 21 - DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE", "\tAH = 4Ch", "\tAL = return code",
            "Notes: the code is read back with AH=4Dh, see #01234 and #P0123",
            "SeeAlso: AH=00h,AH=31h,INT 2F/AX=1600h,#01234,PORT 0060h-0064h,MEM 0040h:0017h,",
            "\t  INT 03\"CPU\",CMOS 10h,AH=99h,INT 10/AX=4F02h/BX=0001h" });
    // The reverse order of 214C: here the general topic comes before the narrower 214B05.
    text += linkTopic('D', "214B",
        { "INT 21 - DOS 2+ - \"EXEC\" - LOAD AND/OR EXECUTE PROGRAM", "\tAH = 4Bh",
            "\tAL = type of load (00h program, 03h overlay)" });
    text += linkTopic('D', "214B05", { "INT 21 - DOS 5+ - SET EXECUTION STATE", "\tAX = 4B05h" });
    // Shares identifier 20 with the next topic; only category and title tell them apart.
    text += linkTopic('Q', "20", { "INT 20 - Minix - SEND/RECEIVE MESSAGE" });
    text += linkTopic('D', "20", { "INT 20 - DOS 1+ - TERMINATE PROGRAM" });
    text += linkTopic('D', "2131", { "INT 21 - DOS 2+ - TERMINATE AND STAY RESIDENT", "\tAH = 31h" });
    text += linkTopic('V', "10007FBXA500", { "INT 10 - VIDEO VENDOR A - GET STATE", "\tAX = 007Fh", "\tBX = A500h" });
    // The two dashes fill the place of AL, as only AH and BL are given.
    text += linkTopic('V', "1012--BL10",
        { "INT 10 - VIDEO - ALTERNATE FUNCTION SELECT - GET EGA INFO", "\tAH = 12h", "\tBL = 10h" });
    text += linkTopic('V', "104F02BX0001", { "INT 10 - VESA - SET MODE FOR VENDOR B", "\tAX = 4F02h", "\tBX = 0001h" });
    // Holds table 01234, which its own BX line and topic 214C both name. The blank line is part of
    // the topic, which ends only at the next separator.
    text += linkTopic('V', "104F02",
        { "INT 10 - VESA SuperVGA BIOS - SET SuperVGA VIDEO MODE", "\tAX = 4F02h", "\tBX = new video mode (see #01234)", "",
            "(Table 01234)", "Values for the mode:", " 0100h 640x400", "SeeAlso: #00602 at INT 16/AX=6F07h" });
    text += linkTopic('X', "1AB10ASF1004", { "INT 1A - PCI BIOS - VENDOR CALL 1004h", "\tAX = B10Ah" });
    // Its SeeAlso names no interrupt, so INT 1A has to come from this topic; SF=1004h then picks
    // the topic above.
    text += linkTopic('X', "1AB10ASF8086",
        { "INT 1A - PCI BIOS - VENDOR CALL 8086h", "\tAX = B10Ah", "SeeAlso: AX=B10Ah/SF=1004h" });
    // Comes before the CPU topic with the same identifier and category, so INT 03"CPU" reaches the
    // right one only by the title.
    text += linkTopic('C', "03", { "INT 03 - VENDOR DEBUGGER - BREAKPOINT HOOK", "Desc: a vendor's own use" });
    text += linkTopic('C', "03", { "INT 03 - CPU-generated - BREAKPOINT", "Desc: the one-byte INT" });
    text += linkTopic('W', "2F1600",
        { "INT 2F - MS Windows - ENHANCED MODE INSTALLATION CHECK", "\tAX = 1600h", "SeeAlso: INT 21/AH=4Ch" });
    text += linkTopic('B', "166F07",
        { "INT 16 - VENDOR C KEYBOARD - GET TABLE", "\tAX = 6F07h", "(Table 00602)", "Format of the table:" });
    return text;
}

inline QByteArray linkPortsList()
{
    QByteArray text = joinLines({ "Port list written for the link tests" });
    // Port 0060h lies in this range and also has the next topic to itself, so the reference to it
    // has two candidates.
    text += linkTopic('K', "P00600064",
        { "PORT 0060-0064 - KEYBOARD CONTROLLER", "(Table P0123)",
            "Bitfields for the status:", "SeeAlso: INT 21/AH=4Ch,PORT 0060h" });
    text += linkTopic('K', "P0060", { "PORT 0060 - KEYBOARD DATA" });
    text += linkTopic('S', "P00E1", { "PORT 00E1 - VENDOR A - SWITCH" });
    // Same identifier as the topic above; STB stands in the middle of this title, while in P00E2
    // it ends the title.
    text += linkTopic('S', "P00E1", { "PORT 00E1 - STB - CONTROL" });
    // A quoted word that ends a title; hex letters in ports and ranges; a
    // range of one port, which is as general as a topic of the port alone.
    text += linkTopic('S', "P00E2", { "PORT 00E2 - VENDOR A - SWITCH" });
    text += linkTopic('S', "P00E2", { "PORT 00E2 - VENDOR B - STB" });
    text += linkTopic('K', "P00A000A7", { "PORT 00A0-00A7 - PIC 2" });
    text += linkTopic('K', "P00A000A0", { "PORT 00A0 - PIC 2 - COMMAND" });
    text += linkTopic('K', "P0090009F", { "PORT 0090-009F - SYSTEM CONTROL" });
    // Adjoins 00A0-00A7 without overlapping: 00A7h belongs to that range, 00A8h to this one.
    text += linkTopic('K', "P00A800AF", { "PORT 00A8-00AF - VENDOR C" });
    // The identifier has x in place of digits, so it gives no port number to compare; the titles
    // separate the two.
    text += linkTopic('P', "Pxxxx", { "PORT xxxx - VENDOR Q - CONFIGURED PORT" });
    text += linkTopic('P', "Pxxxx", { "PORT xxxx - Adaptec AIC-78xx - SCSI CONTROLLER" });
    return text;
}

// The folder must exist already, since opening a file for writing does not create it; files of the
// same names are replaced.
inline void writeLinkFolder(const QString& folder)
{
    auto put = [&](const char* name, const QByteArray& bytes) {
        writeBytes(toPath(folder + '/' + QString::fromLatin1(name)), bytes);
    };
    put(kLinkInterruptList, linkInterruptList());
    put(kLinkPortsList, linkPortsList());
    // Both identifiers have eight digits after the M: 00400017 is segment 0040h and offset 0017h,
    // FEC00000 a single address. Only the titles show which is meant.
    put(kLinkMemoryList,
        joinLines({ "Memory list", "" }) + linkTopic('B', "M00400017", { "MEM 0040h:0017h - KEYBOARD FLAGS" })
            + linkTopic('C', "MFEC00000", { "MEM FEC00000h - I/O APIC REGISTERS" }));
    put("CMOS.LST", joinLines({ "CMOS list" }) + linkTopic('R', "R10", { "CMOS 10h - FLOPPY DRIVE TYPES" }));
    // The second identifier holds just the first register, 200h; the end of the range, 20Fh, is in
    // the title alone.
    put("MSR.LST",
        joinLines({ "MSR list" }) + linkTopic('S', "S00000010", { "MSR 00000010h - TIME STAMP COUNTER" })
            + linkTopic('S', "S00000200", { "MSR 00000200h-0000020Fh - MEMORY TYPE RANGE BASE/MASK PAIRS" }));
    // Identifiers give a device alone (I88) or a device and a second number (I9C00 for 9Ch/00h).
    // The last topic has 04h only in its title, so it shares I9E with the one before.
    put("I2C.LST",
        joinLines({ "I2C list" }) + linkTopic('I', "I0D", { "I2C 0Dh - VENDOR D - THERMAL SENSOR" })
            + linkTopic('I', "I88", { "I2C 88h - VENDOR E - TV DECODER" })
            + linkTopic('I', "I9C00", { "I2C 9Ch/00h - VENDOR F - MIXER - STATUS" })
            + linkTopic('I', "I8628", { "I2C 86h/28h - VENDOR G - TUNER - BAND" })
            + linkTopic('I', "I8A03", { "I2C 8Ah/03h - VENDOR H - DECODER - BRIGHTNESS" })
            + linkTopic('I', "I8A03", { "I2C 8Ah/03h - Philips TDA8366 - DECODER - CONTRAST" })
            + linkTopic('I', "I9E", { "I2C 9Eh - VENDOR J - SENSOR" })
            + linkTopic('I', "I9E", { "I2C 9Eh/04h - VENDOR J - SENSOR - LIMIT" }));
    put("FARCALL.LST",
        joinLines({ "Far call list" }) + linkTopic('B', "@C0000068", { "CALL C000h:0068h - VIDEO BIOS ENTRY" })
            + linkTopic('P', "@xxxxxxxx", { "CALL xxxxh:xxxxh - Plug-and-Play BIOS ENTRY" }));
    put("OPCODES.LST",
        joinLines({ "Opcode list" }) + linkTopic('O', "AAM", { "OPCODE AAM - ASCII ADJUST AFTER MULTIPLY" })
            + linkTopic('O', "AAD", { "OPCODE AAD - ASCII ADJUST BEFORE DIVISION" }));
}

} // namespace support
