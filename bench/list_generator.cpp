/*
 * Makes up reference lists in memory from a seeded random stream and writes them to disk. A writer
 * builds the interrupt list topic by topic: it spends a byte budget per topic, and it records
 * offsets, counts and identifiers in the caller's result as it goes. A second class builds the
 * smaller lists, whose topics and reference targets exist as soon as it is constructed. For a
 * folder the order matters: the targets of the small lists go into the interrupt list, and the
 * identifiers that list returns then go into the SeeAlso lines of the small ones. Each draw
 * advances its class's one random stream, so adding, dropping or reordering a draw changes the
 * text after it.
 */
#include "bench/list_generator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavo::bench {

namespace {

// splitmix64: tiny, and unlike the standard distributions it gives the same
// numbers with every compiler and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        // The state itself only steps by an odd constant, so it runs through all 64-bit values
        // before it repeats; the mixing below works on a copy and never feeds back into the state.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // `n` must not be 0, since it is the divisor. The result lies in 0 to n - 1.
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(next() % n); }
    // Both ends are included: range(2, 3) gives 2 or 3. `hi` must not be less than `lo`; for hi ==
    // lo - 1 the divisor becomes 0.
    int range(int lo, int hi) { return lo + int(below(std::uint32_t(hi - lo + 1))); }
    // Draws a number even for 0 (always false) and 100 (always true), so the stream moves on in
    // the same way whatever the percentage.
    bool chance(int percent) { return int(below(100)) < percent; }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is
    // at least 0 and always below 1.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    // The array length is deduced, so a braced list works as well as a named table. The returned
    // view points at the word's characters and not into the array; with string literals it stays
    // valid after a temporary list is gone.
    template <std::size_t N>
    std::string_view pick(const std::string_view (&words)[N])
    {
        return words[below(N)];
    }

private:
    std::uint64_t m_state;
};

// Common categories come up more often, as in real lists; every letter
// still occurs so that the category selector is long.
constexpr std::string_view kCategoryPool = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz*-"
                                           "DDDDDDDDDDDDBBBBBBVVVVVVVVNNNNNNmmmmMMMPPSSsKKUUWWWWiiHHhhbbdd**";

// The first three names are written in this order as topics 0 to 2, so the table needs at least
// three entries. Later section topics draw from the whole table, and a name can therefore come up
// again.
constexpr std::string_view kSectionNames[] = {
    // clang-format off
    "Admin", "Contact", "Disclaimer", "Trademarks", "Section", "Notes", "Conventions", "History",
    // clang-format on
};

// Shared by the product names of the interrupt list and the device names of the other lists.
constexpr std::string_view kSyllables[] = {
    // clang-format off
    "ZOR", "VEX", "KEL", "TRA", "MIR", "AN", "DO", "QUA", "LIN", "BER", "TOS", "FEN", "GAL",
    "NOR", "PIX", "RUM", "SAL", "TEK", "URB", "WIL", "YAR", "HEX", "CO", "DRI", "MAX", "ON",
    // clang-format on
};

constexpr std::string_view kActions[] = {
    // clang-format off
    "GET", "SET", "READ", "WRITE", "OPEN", "CLOSE", "QUERY", "ALLOCATE", "FREE", "RESIZE", "LOCK",
    "UNLOCK", "ENABLE", "DISABLE", "RESET", "FLUSH", "INSTALL", "UNINSTALL", "REGISTER", "MAP",
    // clang-format on
};

constexpr std::string_view kObjects[] = {
    // clang-format off
    "CURSOR POSITION", "VIDEO MODE", "PALETTE REGISTER", "DISK SECTOR", "FILE HANDLE", "DRIVE PARAMETERS",
    "INTERRUPT VECTOR", "SYSTEM TIME", "MEMORY BLOCK", "DEVICE STATUS", "KEYBOARD BUFFER", "PORT SETTINGS",
    "PRINTER STATE", "MOUSE RANGE", "SOUND CHANNEL", "TIMER RATE", "NETWORK SESSION", "QUEUE ENTRY",
    "FONT TABLE", "CONFIGURATION", "VERSION", "EXTENDED ERROR", "CALLBACK ADDRESS", "WINDOW ORIGIN",
    // clang-format on
};

constexpr std::string_view kNouns[] = {
    // clang-format off
    "buffer", "entry", "request packet", "data area", "device header", "parameter block", "record",
    "segment", "callback", "table", "drive", "sector", "window", "palette", "font", "scan line", "queue",
    "port", "channel", "timer", "counter", "handle", "name", "path", "flag byte", "status word", "mode",
    "version", "signature", "checksum", "cluster", "page frame", "descriptor", "selector", "vector",
    // clang-format on
};

// Lower case on purpose: paragraph() raises the first letter of each finished sentence.
constexpr std::string_view kSubjects[] = {
    // clang-format off
    "this function", "the caller", "the driver", "the handler", "this call", "the resident portion",
    "the program", "the returned value", "the kernel", "the interface", "the installation check",
    // clang-format on
};

constexpr std::string_view kVerbs[] = {
    // clang-format off
    "must preserve", "may change", "returns", "ignores", "updates", "expects", "validates", "clears",
    "copies", "reports", "locks", "releases", "allocates", "hooks", "chains to", "reads", "writes",
    // clang-format on
};

// Used both as the tail of a sentence and as the description column of bitfield tables.
constexpr std::string_view kConditions[] = {
    // clang-format off
    "the carry flag is set", "interrupts are disabled", "the call fails", "AL is nonzero",
    "no driver is installed", "the buffer is full", "the drive is not ready", "the handle is invalid",
    "the queue is empty", "the device is busy", "the block is locked", "the version is too old",
    // clang-format on
};

constexpr std::string_view kConnectives[] = { "when", "unless", "if", "before", "after", "even if" };

constexpr std::string_view kSizes[] = { "BYTE", "WORD", "DWORD", "4 BYTEs", "8 BYTEs", "N BYTEs" };

constexpr std::string_view kRegisters[] = { "BX", "CX", "DX", "SI", "DI", "BP" };

// Builds one interrupt list. It holds references to the options and the result, so both must
// outlive it. run() moves the text out, which makes an instance good for a single run.
class Writer {
public:
    Writer(const ListGeneratorOptions& options, ListGeneratorResult& result)
        : m_options(options)
        , m_result(result)
        , m_rng(options.seed)
        , m_eol(options.crlf ? "\r\n" : "\n")
    {
        // Room for the target plus a sixteenth and 4 KB, because topics overshoot their budgets.
        // For 6,291,456 bytes that reserves 6,688,768, which spares most lists a regrowth. It is
        // only an estimate; the string still grows if the text is longer.
        m_out.reserve(std::size_t(options.targetBytes + options.targetBytes / 16 + 4096));
    }

    std::string run()
    {
        // The header has to come first: its size is taken off the target below, and it makes sure
        // that no topic starts at offset 0, the value that stands for "no topic open".
        writeHeader();
        planLargeTopics();
        const std::uint64_t afterHeader = m_out.size();
        // The bytes left for ordinary topics. The comparison comes first because the subtraction
        // is unsigned and would wrap to a huge budget when header and large topics already exceed
        // the target.
        const std::uint64_t normalTotal = m_options.targetBytes > afterHeader + m_largeSum
            ? m_options.targetBytes - afterHeader - m_largeSum
            : 0;
        std::uint64_t normalDone = 0;
        int normalLeft = m_options.topics - int(m_largeBudget.size());

        for (int t = 0; t < m_options.topics; ++t) {
            const std::uint64_t start = m_out.size();
            std::uint64_t budget;
            // The planned positions are in the order they were drawn, not sorted, hence the
            // search; the list is short.
            auto large = std::find_if(m_largeBudget.begin(), m_largeBudget.end(),
                [t](const auto& entry) { return entry.first == t; });
            if (large != m_largeBudget.end()) {
                budget = large->second;
            } else if (m_options.realShape) {
                // A topic's fixed part is 200-600 bytes; a small budget
                // adds no table to it.
                budget = m_rng.chance(92) ? std::uint64_t(m_rng.range(0, 300))
                                          : std::uint64_t(1024.0 * std::pow(2.0, 1.8 * m_rng.unit()));
            } else {
                // The average is worked out anew for each topic from what is left, so a topic that
                // overshoots makes the later ones smaller. Once the target is used up the budget
                // is 0 and only the fixed parts are written.
                const std::uint64_t left = normalTotal > normalDone ? normalTotal - normalDone : 0;
                const double average = double(left) / double(std::max(normalLeft, 1));
                // Most topics are short, some several times the average.
                const double factor = m_rng.chance(70) ? 0.4 + 0.6 * m_rng.unit() : 1.0 + 1.4 * m_rng.unit();
                // The factors balance out: 70% average 0.7 and 30% average 1.7, and 0.49 + 0.51 =
                // 1.0. Changing one branch alone would shift the total size.
                budget = std::uint64_t(average * factor);
            }
            // Large topics are planned from index 3 on and are excluded from the random choice
            // here, so they always become interrupt topics. The 1% draw is skipped for the first
            // three topics and for large ones.
            if (t < 3 || (large == m_largeBudget.end() && m_rng.chance(1)))
                writeSectionTopic(t < 3 ? kSectionNames[t] : m_rng.pick(kSectionNames), budget);
            else
                writeTopic(budget);
            // Large topics are not counted here because their sum was already taken off
            // normalTotal; counting them again would starve the ordinary topics.
            if (large == m_largeBudget.end()) {
                normalDone += m_out.size() - start;
                --normalLeft;
            }
        }
        // A separator closes the topic before it, so the last topic has to be closed by hand, or
        // it could never be recorded as the largest.
        finishTopic();
        m_result.bytes = m_out.size();
        // Returning a member would copy it; the move avoids a second buffer of several megabytes.
        return std::move(m_out);
    }

private:
    // The one place that appends to the output, which keeps the line count right. `text` must not
    // contain a line end itself.
    void line(std::string_view text)
    {
        m_out += text;
        m_out += m_eol;
        ++m_result.lines;
    }

    // `digits` is a minimum width: short values get leading zeros and longer ones are not cut.
    // hex(10, 2) gives "0A", hex(0x123, 2) gives "123".
    static std::string hex(unsigned value, int digits)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*X", digits, value);
        return buf;
    }

    // A random reference with its "#", from 10000 to 99999, so always five digits.
    std::string tableNumber() { return "#" + std::to_string(10000 + m_rng.below(90000)).substr(0, 5); }

    // A table's own number; with linked targets tables are numbered in turn.
    std::string anchorNumber()
    {
        if (!m_options.linkTargets)
            return tableNumber().substr(1);
        return std::to_string(m_nextTable++);
    }

    // A reference to a table: with linked targets, one written before.
    std::string referenceNumber()
    {
        // Random numbers in this mode need not match any table.
        if (!m_options.linkTargets)
            return tableNumber();
        // With 10003 as the next number the choice is 10000 to 10002. Before the first table is
        // written the range would be empty, so it is held at one value and the result is #10000,
        // the number the first table will take.
        return "#" + std::to_string(10000 + m_rng.below(std::max(1u, m_nextTable - 10000u)));
    }

    // A target that leads to a topic: of this list (as the real lists write
    // them, in their mix of forms) or, now and then, of another list.
    std::string linkedTarget(const std::string& interrupt)
    {
        // One draw decides between the forms. With foreign targets present, 0-14 picks one of
        // them, 15-21 gives the bare interrupt, 22-26 an AX value made from an AH-only identifier,
        // and the rest the full form. Without foreign targets, 0-14 also ends up as the bare
        // interrupt.
        const int form = m_rng.range(0, 99);
        if (form < 15 && !m_options.foreignTargets.empty())
            return m_options.foreignTargets[m_rng.below(std::uint32_t(m_options.foreignTargets.size()))];
        // Nothing to point at yet, as in the header and the first topics.
        if (m_result.identifiers.empty())
            return "INT " + interrupt;
        const std::string& id = m_result.identifiers[m_rng.below(std::uint32_t(m_result.identifiers.size()))];
        // A target within the same interrupt may leave out the "INT xx/" part; half of them do.
        const std::string head = id.substr(0, 2) == interrupt && m_rng.chance(50) ? "" : "INT " + id.substr(0, 2) + "/";
        if (id.size() == 2 || form < 22)
            return "INT " + id.substr(0, 2);
        auto isHexChar = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        const std::string ah = id.substr(2, 2);
        std::size_t at = 4;
        std::string target = head;
        // Positions 4 and 5 hold either AL or the start of a register name. None of the names in
        // use (BX, CX, DX, SI, DI, BP, SF) consists of two hex digits, so this test tells them
        // apart. A new name made of two hex digits would be read as AL.
        if (id.size() >= 6 && isHexChar(id[4]) && isHexChar(id[5])) {
            target += "AX=" + ah + id.substr(4, 2) + "h";
            at = 6;
        } else if (form < 27 && id.size() == 4) {
            // An AX value that has no topic of its own: its AH's topic lists it.
            return target + "AX=" + ah + hex(m_rng.below(256), 2) + "h";
        } else {
            target += "AH=" + ah + "h";
        }
        // What remains is a two-letter name and its value. "21440DBX1234" gives "INT
        // 21/AX=440Dh/BX=1234h", and "2135SF02" gives "INT 21/AH=35h/SF=02h".
        if (id.size() > at + 2)
            target += "/" + id.substr(at, 2) + "=" + id.substr(at + 2) + "h";
        return target;
    }

    std::string productName()
    {
        std::string name;
        const int parts = m_rng.range(2, 3);
        for (int i = 0; i < parts; ++i)
            name += m_rng.pick(kSyllables);
        if (m_rng.chance(40))
            name += " v" + std::to_string(m_rng.range(1, 6)) + "." + std::to_string(m_rng.range(0, 9)) + "+";
        return name;
    }

    std::string sentence()
    {
        std::string s(m_rng.pick(kSubjects));
        s += ' ';
        s += m_rng.pick(kVerbs);
        s += m_rng.chance(50) ? " the " : " a ";
        s += m_rng.pick(kNouns);
        if (m_rng.chance(60)) {
            s += ' ';
            s += m_rng.pick(kConnectives);
            s += ' ';
            s += m_rng.pick(kConditions);
        }
        // About a quarter of the sentences point to a table. The topic reference is tried only for
        // the others, and without linked targets its draw is not made at all.
        if (m_rng.chance(25))
            s += " (see " + referenceNumber() + ")";
        else if (m_options.linkTargets && m_rng.chance(3))
            s += " (see " + linkedTarget(m_topicInterrupt) + ")";
        s += '.';
        return s;
    }

    // Words wrapped to lines of about 72 columns; the first line carries the
    // label, the others a tab (or nothing, for plain paragraphs).
    void paragraph(std::string_view label, std::string_view indent, int sentences)
    {
        std::string text;
        for (int i = 0; i < sentences; ++i) {
            if (i)
                text += ' ';
            std::string s = sentence();
            s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
            text += s;
        }
        // The label counts as 8 columns whatever its length, since it ends in a tab that leads to
        // the first tab stop. "Notes:" and the lone tab of the following lines thus start their
        // text in the same column.
        std::string current(label);
        std::size_t width = label.empty() ? 0 : 8;
        std::size_t pos = 0;
        bool fresh = true;
        while (pos < text.size()) {
            std::size_t end = text.find(' ', pos);
            if (end == std::string::npos)
                end = text.size();
            std::string_view word(text.data() + pos, end - pos);
            // The 1 is the blank before the word: at width 66 a word of 5 still fits (72), one of
            // 6 starts a new line. A word that is first on its line is placed whatever its length,
            // so the loop always moves forward. References contain blanks too and can be split
            // over two lines.
            if (!fresh && width + 1 + word.size() > 72) {
                line(current);
                current.assign(indent);
                width = indent.empty() ? 0 : 8;
                fresh = true;
            }
            if (!fresh) {
                current += ' ';
                ++width;
            }
            current += word;
            width += word.size();
            fresh = false;
            pos = end + 1;
        }
        // Writes the last, partly filled line. With no sentences at all, this would be the label
        // alone.
        line(current);
    }

    // `field` is what follows the category and its dash; `identifier` is
    // the name a scan makes of it.
    void separator(char category, const std::string& field, const std::string& identifier)
    {
        // Must run before the new line is added, otherwise the separator would count towards the
        // previous topic's length.
        finishTopic();
        std::string sep(8, '-');
        sep += category;
        sep += '-';
        sep += field;
        // Leaves at least one dash after the field. The random length ends at 74, so with the ten
        // characters in front a field may have at most 63.
        const int minLength = std::max(36, int(sep.size()) + 1);
        const int length = m_rng.range(minLength, 74);
        sep.append(std::size_t(length) - sep.size(), '-');
        line(sep);
        m_topicIdentifier = identifier;
        // Taken after the separator is written, so offset and length cover only the topic's own
        // text.
        m_topicStart = m_out.size();
        ++m_result.topics;
    }

    void finishTopic()
    {
        if (m_topicStart == 0)
            return;
        const std::uint64_t length = m_out.size() - m_topicStart;
        // Strictly greater, so of several topics with the same length the first one stays
        // recorded.
        if (length > m_result.largestLength) {
            m_result.largestLength = length;
            m_result.largestOffset = m_topicStart;
            m_result.largestIdentifier = m_topicIdentifier;
        }
        m_topicStart = 0;
    }

    void writeHeader()
    {
        line("Generated Reference List, Release 1");
        line("Made-up text for trying and timing a list viewer");
        line("");
        line("This file was written by a generator.  Every topic below is invented:");
        line("the interrupt numbers, products and notes follow the usual layout of");
        line("such lists but describe nothing real.");
        line("");
        line("Layout of a topic:");
        line("\tseparator line with category letter and identifier");
        line("\ttitle line");
        line("\tregisters on entry, Return:, Notes:, SeeAlso:");
        line("\toptional tables (Format of, Values for, Bitfields for)");
        line("");
        // Filler prose ahead of the first topic. It uses random draws, and since no topic is open
        // yet it counts for no topic's length.
        for (int i = 0; i < 12; ++i)
            paragraph("", "", 2);
        line("");
    }

    void planLargeTopics()
    {
        if (m_options.realShape) {
            // Mostly tables of short rows, so 50-120 KB make 800-3,400 lines.
            const int count = std::max(1, m_options.topics / 750);
            // One large topic per 750, but fewer than a quarter of all: 9,000 topics give 12, and
            // fewer than 4 topics give none. That bound also leaves free positions, so the search
            // for an unused one below can end.
            for (int i = 0; i < count && i < m_options.topics / 4; ++i) {
                // The first is fixed at 120 KB and the others stop at 118 KB, which gives the
                // first the largest budget.
                const std::uint64_t size = i == 0 ? 120u * 1024u : std::uint64_t(m_rng.range(50, 118)) * 1024u;
                int at;
                do {
                    at = m_rng.range(3, m_options.topics - 1);
                } while (std::any_of(m_largeBudget.begin(), m_largeBudget.end(), [at](const auto& e) { return e.first == at; }));
                m_largeBudget.emplace_back(at, size);
                m_largeSum += size;
            }
            return;
        }
        if (m_options.largeTopics <= 0 || m_options.topics < 8 || m_options.largestTopicBytes == 0)
            return;
        for (int i = 0; i < m_options.largeTopics && i < m_options.topics / 4; ++i) {
            // The first gets the full size, the others 20% to 50% of it.
            const std::uint64_t size = i == 0 ? m_options.largestTopicBytes
                                              : std::uint64_t(double(m_options.largestTopicBytes) * (0.2 + 0.3 * m_rng.unit()));
            // Large topics may take at most half of the target. With a target of 300 KB and a
            // largest size of 200 KB even the first one is over the 150 KB limit, and the list
            // gets none.
            if (m_largeSum + size > m_options.targetBytes / 2)
                break;
            int at;
            do {
                // Starts at 3 because topics 0 to 2 are section topics. Draws again until the
                // position is unused; two budgets for one index would leave the second unspent
                // although its size is in the sum.
                at = m_rng.range(3, m_options.topics - 1);
            } while (std::any_of(m_largeBudget.begin(), m_largeBudget.end(), [at](const auto& e) { return e.first == at; }));
            m_largeBudget.emplace_back(at, size);
            m_largeSum += size;
        }
    }

    void writeSectionTopic(std::string_view name, std::uint64_t budget)
    {
        // The two extra dashes belong to the field only: "--------!---Admin" goes into the line,
        // while the identifier is plain "Admin".
        separator('!', "--" + std::string(name), std::string(name));
        const std::uint64_t start = m_out.size();
        // Writes at least one paragraph, even for a budget of 0, so that no section is empty.
        do {
            paragraph("", "", m_rng.range(2, 5));
            line("");
        } while (m_out.size() - start < budget);
    }

    void writeTopic(std::uint64_t budget)
    {
        // A letter is as likely as it is frequent in the pool, so repeating one there raises its
        // share.
        const char category = kCategoryPool[m_rng.below(std::uint32_t(kCategoryPool.size()))];
        std::string interrupt;
        switch (category) {
        case 'D': interrupt = m_rng.chance(85) ? "21" : "2F"; break;
        case 'B': interrupt = m_rng.pick({ std::string_view("13"), "15", "16", "1A" }); break;
        case 'V': interrupt = "10"; break;
        case 'M': interrupt = "33"; break;
        case 'N': interrupt = m_rng.pick({ std::string_view("2F"), "5C", "7A" }); break;
        default: interrupt = hex(m_rng.chance(50) ? 0x2F : m_rng.below(256), 2); break;
        }
        const unsigned ah = m_rng.below(256);
        const unsigned al = m_rng.below(256);

        // Layout that linkedTarget() takes apart by position: two digits of interrupt, then
        // optionally two of AH, two of AL, and a two-letter name with its value. Without AH none
        // of the later parts is added. Nothing prevents the same identifier from being drawn
        // twice.
        std::string identifier = interrupt;
        if (m_rng.chance(85)) {
            identifier += hex(ah, 2);
            if (m_rng.chance(35))
                identifier += hex(al, 2);
            if (m_rng.chance(10))
                identifier += std::string(m_rng.pick(kRegisters)) + hex(m_rng.below(0x10000), 4);
            else if (m_rng.chance(5))
                identifier += "SF" + hex(m_rng.below(256), 2);
        }
        separator(category, identifier, identifier);
        // sentence() has no topic to look at and takes the interrupt from here, so it must be set
        // before the first paragraph below. Section topics leave it at the value of the last
        // interrupt topic.
        m_topicInterrupt = interrupt;
        const std::uint64_t start = m_out.size();

        std::string product;
        switch (category) {
        case 'D': product = "DOS " + std::to_string(m_rng.range(2, 7)) + (m_rng.chance(50) ? ".0+" : "+"); break;
        case 'B': product = "BIOS"; break;
        case 'V': product = "VIDEO"; break;
        default: product = productName(); break;
        }
        std::string title = "INT " + interrupt + (m_rng.chance(8) ? " U" : "") + " - " + product + " - ";
        title += m_rng.pick(kActions);
        title += ' ';
        title += m_rng.pick(kObjects);
        if (m_rng.chance(1))
            title += "\t(obsolete)";
        line(title);

        if (m_rng.chance(30))
            paragraph("Desc:\t", "\t", 1);
        line("\tAH = " + hex(ah, 2) + "h");
        if (m_rng.chance(50))
            line("\tAL = " + hex(al, 2) + "h (subfunction)");
        const int inputs = m_rng.range(0, 3);
        for (int i = 0; i < inputs; ++i)
            line("\t" + std::string(m_rng.pick(kRegisters)) + " = " + std::string(m_rng.pick(kNouns)) + " number");
        if (m_rng.chance(40))
            line("\tES:DI -> " + std::string(m_rng.pick(kNouns)) + " (see " + referenceNumber() + ")");

        if (m_rng.chance(70)) {
            line("Return: CF clear if successful");
            line("\t    AX = " + std::string(m_rng.pick(kNouns)));
            line("\tCF set on error");
            line("\t    AX = error code (see " + referenceNumber() + ")");
        } else {
            line("Return: nothing");
        }
        // Small budgets get no notes. In the real shape the ordinary small topics have at most
        // 300, so they stay at their fixed lines.
        if (budget > 400)
            paragraph("Notes:\t", "\t", m_rng.range(1, 4));

        if (m_options.linkTargets) {
            std::string seeAlso = "SeeAlso: " + linkedTarget(interrupt);
            const int refs = m_rng.range(0, 3);
            for (int i = 0; i < refs; ++i)
                seeAlso += "," + linkedTarget(interrupt);
            line(seeAlso);
            // Added only after the SeeAlso line, so a topic never picks its own entry there.
            // Paragraphs written further down can already name it.
            m_result.identifiers.push_back(identifier);
        } else {
            std::string seeAlso = "SeeAlso: AH=" + hex(m_rng.below(256), 2) + "h";
            const int refs = m_rng.range(0, 4);
            for (int i = 0; i < refs; ++i)
                seeAlso += ",INT " + hex(m_rng.below(256), 2) + "/AX=" + hex(m_rng.below(0x10000), 4) + "h";
            line(seeAlso);
        }

        // The budget is a threshold and not a limit: whole tables or paragraphs are added until it
        // is reached, so the last one usually goes past it. A budget that the fixed lines already
        // fill adds nothing.
        while (m_out.size() - start < budget) {
            // Real topics mix notes in their tables: lines of 30-60 bytes on average.
            if (m_options.realShape && m_rng.chance(62)) {
                line("");
                paragraph("", "", m_rng.range(3, 8));
            } else {
                writeTable();
            }
        }
    }

    void writeTable()
    {
        line("");
        const std::string subject(m_rng.pick(kNouns));
        // Three layouts that carry the table number in different places: in the column heading for
        // formats and bitfields, on a line of its own before the title for values.
        switch (m_rng.below(3)) {
        case 0: {
            line("Format of " + subject + ":");
            line("Offset\tSize\tDescription\t(Table " + anchorNumber() + ")");
            const int rows = m_rng.range(3, 14);
            unsigned offset = 0;
            for (int i = 0; i < rows; ++i) {
                line(" " + hex(offset, 2) + "h\t" + std::string(m_rng.pick(kSizes)) + "\t" + std::string(m_rng.pick(kNouns))
                    + (m_rng.chance(30) ? " (0000h if none)" : ""));
                // Offsets rise by 1 to 8 independently of the size shown in the row. With at most
                // 14 rows the last is 68h or lower and fits two digits.
                offset += unsigned(m_rng.range(1, 8));
            }
            break;
        }
        case 1: {
            line("(Table " + anchorNumber() + ")");
            line("Values for " + subject + ":");
            const int rows = m_rng.range(3, 16);
            for (int i = 0; i < rows; ++i)
                line(" " + hex(unsigned(i), 2) + "h\t" + std::string(m_rng.pick(kNouns)) + " "
                    + std::string(m_rng.pick(kActions)));
            break;
        }
        default: {
            line("Bitfields for " + subject + ":");
            line("Bit(s)\tDescription\t(Table " + anchorNumber() + ")");
            int bit = 15;
            // Goes down from bit 15 without gaps or overlaps. Width 3 at bit 15 gives "15-13" and
            // continues at 12; width 4 at bit 2 is cut to "2-0", and the next bit of -1 ends the
            // loop.
            while (bit >= 0) {
                const int width = m_rng.range(1, 4);
                const int low = std::max(0, bit - width + 1);
                std::string bits = low == bit ? std::to_string(bit) : std::to_string(bit) + "-" + std::to_string(low);
                line(" " + bits + "\t" + std::string(m_rng.pick(kConditions)));
                bit = low - 1;
            }
            break;
        }
        }
    }

    const ListGeneratorOptions& m_options;
    ListGeneratorResult& m_result;
    Rng m_rng;
    std::string_view m_eol;
    std::string m_out;
    // Topic index and byte budget of each large topic, no index twice.
    std::vector<std::pair<int, std::uint64_t>> m_largeBudget;
    std::uint64_t m_largeSum = 0;
    std::string m_topicIdentifier;
    // The starting value serves the header and the section topics, which come before any interrupt
    // topic has set it.
    std::string m_topicInterrupt = "21";
    // 0 means that no topic is open.
    std::uint64_t m_topicStart = 0;
    // The number the next table gets when targets are linked; all numbers from 10000 up to the one
    // before it are in use.
    unsigned m_nextTable = 10000;
};

// The folder's other lists: topics in the forms their titles and
// identifiers take, and the targets that name them as the lists write them.
class OtherLists {
public:
    explicit OtherLists(std::uint64_t seed)
        : m_rng(seed * 7919u + 17u)
    {
        makePorts();
        makeMemory();
        makeCmos();
        makeMsr();
        makeI2c();
        makeFarCalls();
    }

    // Each target as often as the real lists write its form.
    const std::vector<std::string>& targets() const { return m_targets; }

    // Writes the lists; their SeeAlso lines name each other and `interrupts`.
    void write(const std::string& folder, const std::vector<std::string>& interrupts, bool crlf)
    {
        m_eol = crlf ? "\r\n" : "\n";
        // The map is sorted by name, so the files are written and the random numbers spent in name
        // order, not in the order the lists were made. If one file fails, those before it are
        // already on disk.
        for (const auto& [name, topics] : m_lists) {
            std::string text = std::string(name) + " written by a generator" + m_eol + m_eol;
            for (const Topic& t : topics) {
                std::string sep = std::string(8, '-') + t.category + '-' + t.identifier;
                // Pads the separator to 60 characters, or by one dash if it is already that long.
                sep.append(std::size_t(std::max<int>(1, 60 - int(sep.size()))), '-');
                text += sep + m_eol + t.title + m_eol + "\tmade-up description of the register" + m_eol;
                std::string seeAlso = "SeeAlso: " + m_targets[m_rng.below(std::uint32_t(m_targets.size()))];
                if (!interrupts.empty() && m_rng.chance(60)) {
                    const std::string& id = interrupts[m_rng.below(std::uint32_t(interrupts.size()))];
                    // Keeps only interrupt and AH: "21440D" becomes ",INT 21/AH=44h", and a
                    // two-digit identifier gives just the interrupt.
                    seeAlso += ",INT " + id.substr(0, 2) + (id.size() >= 4 ? "/AH=" + id.substr(2, 2) + "h" : "");
                }
                text += seeAlso + m_eol + m_eol;
            }
            const std::string path = folder + "/" + name;
            // Binary mode, so that the chosen line ends reach the file unchanged on Windows too.
            // The folder must already exist.
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f)
                throw std::runtime_error("Cannot create " + path);
            const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            // Closing comes first in the condition so that the file is closed even after a short
            // write. Its result counts because buffered data may fail to reach the disk only then.
            if (std::fclose(f) != 0 || !ok)
                throw std::runtime_error("Cannot write " + path);
        }
    }

private:
    struct Topic {
        char category;
        std::string identifier;
        std::string title;
    };

    static std::string hex(unsigned value, int digits)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*X", digits, value);
        return buf;
    }
    std::string name() { return std::string(m_rng.pick(kSyllables)) + std::string(m_rng.pick(kSyllables)); }
    // Stores the topic once but its targets `weight` times. A random pick from the flat target
    // list then favours the heavier forms without any extra logic. The list is created on first
    // use.
    void add(const char* list, char category, std::string identifier, std::string title, int weight,
        std::initializer_list<std::string> targets)
    {
        m_lists[list].push_back({ category, std::move(identifier), std::move(title) });
        for (int i = 0; i < weight; ++i)
            for (const std::string& t : targets)
                m_targets.push_back(t);
    }

    void makePorts()
    {
        for (int i = 0; i < 300; ++i) {
            // Steps of 8 keep the ranges apart: the one at 0020 ends at 0027 and the next port is
            // 0028. The second target of a range, here 0023, names a port inside it that has no
            // topic of its own.
            const unsigned port = 0x20 + unsigned(i) * 8;
            const std::string p = hex(port, 4);
            if (m_rng.chance(30)) {
                const std::string last = hex(port + 7, 4);
                add("PORTS.LST", 'P', "P" + p + last, "PORT " + p + "-" + last + " - " + name() + " CONTROLLER", 1,
                    { "PORT " + p + "h-" + last + "h", "PORT " + hex(port + 3, 4) + "h" });
            } else {
                add("PORTS.LST", 'P', "P" + p, "PORT " + p + " - " + name() + " DATA", 3, { "PORT " + p + "h" });
            }
        }
        for (int i = 0; i < 8; ++i) {
            // These eight topics share the identifier "Pxxxx", so the target quotes the chip to
            // tell them apart. The number, 7800 to 7870, keeps the chips distinct even if two
            // names are the same.
            const std::string chip = name() + " " + std::to_string(7800 + i * 10);
            add("PORTS.LST", 'P', "Pxxxx", "PORT xxxx - " + chip + " - CONFIGURED BY THE BIOS", 2,
                { "PORT xxxxh\"" + chip + "\"" });
        }
    }

    void makeMemory()
    {
        for (int i = 0; i < 120; ++i) {
            // The segment is random, but the offset grows by 4 with each topic, so no two
            // identifiers here are equal.
            const std::string seg = hex(0x40u + unsigned(m_rng.below(0xC000)), 4), off = hex(unsigned(i) * 4, 4);
            add("MEMORY.LST", 'B', "M" + seg + off, "MEM " + seg + "h:" + off + "h - " + name() + " DATA", 2,
                { "MEM " + seg + "h:" + off + "h" });
        }
        for (int i = 0; i < 12; ++i) {
            // A linear address of eight digits, as long as segment and offset together; the
            // category letter C instead of B marks the difference.
            const std::string linear = hex(0xFEC00000u + unsigned(i) * 0x1000u, 8);
            add("MEMORY.LST", 'C', "M" + linear, "MEM " + linear + "h - " + name() + " REGISTERS", 1, { "MEM " + linear + "h" });
        }
    }

    void makeCmos()
    {
        for (unsigned r = 0x10; r < 0x80; ++r) {
            const std::string h = hex(r, 2);
            add("CMOS.LST", 'R', "R" + h, "CMOS " + h + "h - " + name() + " SETTING", 1, { "CMOS " + h + "h" });
        }
    }

    void makeMsr()
    {
        for (int i = 0; i < 60; ++i) {
            const std::string n = hex(0x10u + unsigned(i) * 0x10u, 8);
            add("MSR.LST", 'S', "S" + n, "MSR " + n + "h - " + name() + " REGISTER", 1, { "MSR " + n + "h" });
        }
        for (int i = 0; i < 3; ++i) {
            // The identifier holds only the first number of the range, and the target names the
            // fifth register: for 200h-20Fh that is 204h, which can be found only through the
            // range.
            const unsigned first = 0x200u + unsigned(i) * 0x100u;
            const std::string a = hex(first, 8), b = hex(first + 0x0F, 8);
            add("MSR.LST", 'S', "S" + a, "MSR " + a + "h-" + b + "h - " + name() + " RANGE PAIRS", 1,
                { "MSR " + hex(first + 4, 8) + "h" });
        }
    }

    void makeI2c()
    {
        for (unsigned d = 0x80; d < 0xA0; d += 2) {
            const std::string dev = hex(d, 2);
            // The second target adds a subaddress F0h, while topics exist only for 00h to 05h, so
            // it has just the device's topic to lead to.
            add("I2C.LST", 'I', "I" + dev, "I2C " + dev + "h - " + name() + " DEVICE", 3,
                { "I2C " + dev + "h", "I2C " + dev + "h/" + hex(0xF0, 2) + "h" });
            for (unsigned sub = 0; sub < 6; ++sub) {
                const std::string s = hex(sub, 2);
                const std::string chip = "TDA" + std::to_string(8300 + d + sub);
                // The last target goes one level deeper than the identifiers do, with a random
                // value after the subaddress.
                add("I2C.LST", 'I', "I" + dev + s, "I2C " + dev + "h/" + s + "h - " + name() + " " + chip + " - LEVEL", 1,
                    { "I2C " + dev + "h/" + s + "h", "I2C " + dev + "h/" + s + "h/" + hex(m_rng.below(256), 2) + "h" });
                // A second topic with the same identifier. Its target quotes the chip from the
                // title of the first one, so only the title can decide between them; for device
                // 80h the chip number is 8300 + 128 + 3 = 8431.
                if (sub == 3)
                    add("I2C.LST", 'I', "I" + dev + s, "I2C " + dev + "h/" + s + "h - " + name() + " - OTHER CHIP", 1,
                        { "I2C " + dev + "h/" + s + "h\"" + chip + "\"" });
            }
        }
    }

    void makeFarCalls()
    {
        for (int i = 0; i < 40; ++i) {
            // Each entry has its own segment, C000 to E700, so the identifiers differ even if two
            // random offsets are the same.
            const std::string seg = hex(0xC000u + unsigned(i) * 0x100u, 4), off = hex(unsigned(m_rng.below(0x10000)), 4);
            add("FARCALL.LST", 'B', "@" + seg + off, "CALL " + seg + "h:" + off + "h - " + name() + " ENTRY", 1,
                { "CALL " + seg + "h:" + off + "h" });
        }
    }

    Rng m_rng;
    std::string m_eol;
    std::map<std::string, std::vector<Topic>> m_lists;
    std::vector<std::string> m_targets;
};

} // namespace

ListGeneratorResult generateListFolder(const std::string& folder, ListGeneratorOptions options)
{
    // Built first because the interrupt list needs its targets; its files are written last because
    // they need the identifiers of the interrupt list. `options` is a copy, so the two settings
    // changed here do not reach the caller, and any foreign targets passed in are replaced.
    OtherLists others(options.seed);
    options.linkTargets = true;
    options.foreignTargets = others.targets();
    const ListGeneratorResult result = generateList(folder + "/INTERRUP.LST", options);
    others.write(folder, result.identifiers, options.crlf);
    return result;
}

std::string generateListText(const ListGeneratorOptions& options, ListGeneratorResult* result)
{
    ListGeneratorResult local;
    ListGeneratorResult& r = result ? *result : local;
    // Clears a result that was used before: the writer adds to the counters and to the identifiers
    // and would otherwise continue from the old values.
    r = {};
    return Writer(options, r).run();
}

ListGeneratorResult generateList(const std::string& path, const ListGeneratorOptions& options)
{
    ListGeneratorResult result;
    const std::string text = generateListText(options, &result);
    // Opened only once the whole text exists. Binary mode keeps the file as long as the text, so
    // the recorded offsets and byte count hold for the file as well.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("Cannot create " + path);
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok)
        throw std::runtime_error("Cannot write " + path);
    return result;
}

} // namespace tavo::bench
