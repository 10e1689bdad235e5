#include "grep_command.h"

#include "command_support.h"
#include "catalogue/list_text.h"
#include "fulltext/list_file_grep.h"
#include "fulltext/list_folder_search.h"
#include "platform/dir_entry.h"

#include <cstdio>
#include <utility>

namespace tavo {

using namespace tavolist;

namespace {

// "name<TAB>id<TAB>line<TAB>the line", written in large pieces.
class PrintingSink : public GrepSink {
public:
    explicit PrintingSink(std::string name)
        : m_name(std::move(name))
    {
    }

    bool hit(const GrepHit& hit) override
    {
        ++hits;
        m_out.append(m_name).append(1, '\t').append(hit.identifier).append(1, '\t');
        m_out.append(std::to_string(hit.line)).append(1, '\t').append(hit.text).append(1, '\n');
        if (m_out.size() >= (1 << 16))
            flush();
        return true;
    }
    void flush()
    {
        std::fwrite(m_out.data(), 1, m_out.size(), stdout);
        m_out.clear();
    }

    long long hits = 0;

private:
    std::string m_name;
    std::string m_out;
};

} // namespace

int runGrep(const std::vector<std::string>& args)
{
    FulltextOptions options;
    bool folder = false;
    std::vector<std::string> operands;
    if (const auto wrong = parseCommandArguments(args,
            { { "--case", &options.matchCase }, { "--words", &options.wholeWords },
                { "--regex", &options.regularExpression }, { "--folder", &folder } },
            operands))
        return usageError(*wrong);
    if (operands.size() != 2)
        return usageError("grep needs a LIST and a TEXT");
    const std::string& list = operands[0];
    const FulltextPattern pattern(operands[1], options);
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
    for (const std::string& path : paths) {
        if (!folder && !fileExists(path)) {
            complain("Unable to find \"" + path + "\" !");
            return kFailure;
        }
        // The list alone is read: its topics are found as a scan finds them.
        PrintingSink sink(fileNameOf(path));
        const FulltextOutcome outcome = grepListFile(path, pattern, sink);
        sink.flush();
        hits += sink.hits;
        if (outcome.end != FulltextEnd::Done) {
            // In a folder, a list that cannot be read is passed over with a note.
            complain(outcome.note);
            failed = true;
        }
    }
    std::fflush(stdout);
    // A single list that could not be searched to its end is a failure
    // whatever it gave; a folder's unreadable lists are only noted.
    if (failed && !folder)
        return kFailure;
    return hits > 0 ? kOk : kNotFound;
}

} // namespace tavo
