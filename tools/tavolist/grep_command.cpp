#include "grep_command.h"

#include "command_arguments.h"
#include "command_support.h"
#include "topic_output.h"
#include "catalogue/list_text.h"
#include "archive/archive_unpacker.h"
#include "archive/archived_lists.h"
#include "fulltext/list_file_count.h"
#include "fulltext/list_file_grep.h"
#include "fulltext/list_folder_search.h"
#include "platform/dir_entry.h"
#include "text/code_page.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace tavo {

using namespace tavolist;

namespace {

struct GrepOutput {
    enum class Form { Lines, Count, Json };
    Form form = Form::Lines;
    bool raw = false;
    CodePage codePage = kDefaultCodePage;
};

// One row per matching line, as grep prints them: the hits of a line come
// one after the other. A row is written at the line's first hit; a JSON
// record, which lists every hit's columns, when the next hit is on another
// line (or in another topic) and at the end.
class LineSink : public GrepSink {
public:
    LineSink(std::string name, const GrepOutput& output, bool& firstJson)
        : m_name(std::move(name))
        , m_output(output)
        , m_firstJson(firstJson)
    {
    }

    bool hit(const GrepHit& hit) override
    {
        ++hits;
        if (m_open && hit.line == m_line && hit.topicOffset == m_topicOffset) {
            if (m_output.form == GrepOutput::Form::Json)
                m_columns.emplace_back(hit.column, hit.length);
            return true;
        }
        writeRecord();
        m_open = true;
        m_line = hit.line;
        m_topicOffset = hit.topicOffset;
        if (m_output.form == GrepOutput::Form::Lines) {
            writeRow(hit);
            return true;
        }
        m_identifier.assign(hit.identifier);
        m_text.assign(hit.text);
        m_columns.clear();
        m_columns.emplace_back(hit.column, hit.length);
        return true;
    }

    // Writes what is still held.
    void finish()
    {
        writeRecord();
        std::fwrite(m_out.data(), 1, m_out.size(), stdout);
        m_out.clear();
    }

    long long hits = 0;

private:
    void appendShown(std::string_view bytes)
    {
        if (m_output.raw)
            m_out.append(bytes);
        else
            appendCodePageAsUtf8(m_out, m_output.codePage, bytes);
    }

    void appendNumber(std::uint64_t n)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        m_out.append(digits, std::size_t(end - digits));
    }

    void writeRow(const GrepHit& hit)
    {
        m_out.append(m_name).append(1, '\t');
        appendShown(hit.identifier);
        m_out.append(1, '\t');
        appendNumber(hit.line);
        m_out.append(1, '\t');
        appendNumber(std::uint64_t(hit.column) + 1);
        m_out.append(1, '\t');
        appendShown(hit.text);
        m_out.append(1, '\n');
        flushWhenFull();
    }

    void writeRecord()
    {
        if (!m_open || m_output.form != GrepOutput::Form::Json)
            return;
        m_open = false;
        m_out += m_firstJson ? "\n" : ",\n";
        m_firstJson = false;
        m_out += "{\"list\":";
        appendJsonString(m_out, m_name); // a file name, as the system gives it
        m_out += ",\"offset\":" + std::to_string(m_topicOffset) + ",\"id\":";
        appendJsonString(m_out, codePageToUtf8(m_output.codePage, m_identifier));
        m_out += ",\"line\":" + std::to_string(m_line) + ",\"hits\":[";
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            m_out += i ? ",[" : "[";
            m_out += std::to_string(m_columns[i].first + 1) + ',' + std::to_string(m_columns[i].second) + ']';
        }
        m_out += "],\"text\":";
        appendJsonString(m_out, codePageToUtf8(m_output.codePage, m_text));
        m_out += '}';
        flushWhenFull();
    }

    void flushWhenFull()
    {
        if (m_out.size() >= (1 << 16)) {
            std::fwrite(m_out.data(), 1, m_out.size(), stdout);
            m_out.clear();
        }
    }

    std::string m_name;
    const GrepOutput& m_output;
    bool& m_firstJson;
    std::string m_out;
    bool m_open = false;
    std::uint32_t m_line = 0;
    std::int64_t m_topicOffset = -1;
    std::string m_identifier;
    std::string m_text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_columns;
};

} // namespace

int runGrep(const std::vector<std::string>& args)
{
    FulltextOptions options;
    bool folder = false;
    bool counts = false;
    bool raw = false;
    std::vector<std::string> operands;
    TopicOutput formats;
    if (const auto wrong = parseCommandArguments(args,
            { { "--case", &options.matchCase }, { "--words", &options.wholeWords }, { "--regex", &options.regularExpression },
                { "--folder", &folder }, { "--count", &counts }, { "--raw", &raw } },
            operands, &formats))
        return usageError(*wrong);
    // Neither of two forms asked for may silently win over the other,
    // whichever comes first: counts are text rows, and JSON holds UTF-8 only.
    if (formats.format == TopicOutput::Format::Json && (counts || raw))
        return usageError(std::string(counts ? "--count" : "--raw") + " cannot be used with --format json");
    GrepOutput output;
    if (counts)
        output.form = GrepOutput::Form::Count;
    else if (formats.format == TopicOutput::Format::Json)
        output.form = GrepOutput::Form::Json;
    output.raw = raw;
    output.codePage = formats.codePage;
    if (operands.size() != 2)
        return usageError("grep needs a LIST and a TEXT");
    std::string list = operands[0];
    // An archive's list is searched where it is unpacked, --folder its folder
    // there; a folder named for --folder is searched itself.
    if (!(folder && directoryExists(list)) && namesArchivedList(list)) {
        const ArchivedListOpening archived = openArchivedList(list, archiveCacheRoot());
        if (!archived.error.empty()) {
            complain(archived.error);
            return kFailure;
        }
        list = archived.listPath;
    }
    // Typed in a UTF-8 terminal, the text is looked for in the list's code
    // page; a text that is no UTF-8, or has a character the code page lacks,
    // is looked for byte by byte, as given.
    const std::string text = utf8ToCodePage(output.codePage, operands[1]).value_or(operands[1]);
    const FulltextPattern pattern(text, options);
    if (!pattern.usable()) {
        complain(pattern.error());
        return kFailure;
    }

    std::vector<std::string> paths;
    if (folder) {
        // LIST names the folder, or a list in it.
        const std::string directory = directoryExists(list) ? (list.back() == '/' ? list : list + "/") : folderOfList(list);
        if (!directoryExists(directory)) {
            complain("Unable to find the folder \"" + directory + "\" !");
            return kFailure;
        }
        paths = listPathsInFolder(directory);
    } else {
        paths.push_back(list);
    }

    long long hits = 0;
    bool failed = false;
    bool firstJson = true;
    if (output.form == GrepOutput::Form::Json)
        std::fputs("[", stdout);
    for (const std::string& path : paths) {
        if (!folder) {
            if (const std::string refusal = listRefusalText(path); !refusal.empty()) {
                complain(refusal);
                return kFailure;
            }
        }
        // The list alone is read: its topics are found as a scan finds them.
        const ListFiles files = partsReadAlone() ? singleListFile(path) : listFilesOf(path);
        FulltextOutcome outcome;
        if (output.form == GrepOutput::Form::Count) {
            GrepCount count;
            outcome = countListFile(files, pattern, count);
            const std::string row = listFilesName(files) + '\t' + std::to_string(count.lines) + '\t' + std::to_string(count.hits)
                + '\n';
            std::fwrite(row.data(), 1, row.size(), stdout);
            hits += count.hits;
        } else {
            LineSink sink(listFilesName(files), output, firstJson);
            outcome = grepListFile(files, pattern, sink);
            sink.finish();
            hits += sink.hits;
        }
        if (outcome.end != FulltextEnd::Done) {
            // In a folder, a list that cannot be read is passed over with a note.
            complain(outcome.note);
            failed = true;
        }
    }
    if (output.form == GrepOutput::Form::Json)
        std::fputs(firstJson ? "]\n" : "\n]\n", stdout);
    std::fflush(stdout);
    // A single list that could not be searched to its end is a failure
    // whatever it gave; a folder's unreadable lists are only noted.
    if (failed && !folder)
        return kFailure;
    return hits > 0 ? kOk : kNotFound;
}

} // namespace tavo
