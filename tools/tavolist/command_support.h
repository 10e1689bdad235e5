#pragma once

// What the commands of tavolist share: exit codes, messages on stderr, a
// list opened as the viewer opens it, and the topics line.

#include "command_arguments.h"
#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_opening.h"
#include "catalogue/topic_record.h"
#include "platform/random_access_file.h"

#include <optional>
#include <string>
#include <vector>

namespace tavo::tavolist {

constexpr int kOk = 0;
constexpr int kNotFound = 1;
constexpr int kFailure = 2;

// "tavolist: message" on stderr.
void complain(const std::string& message);
// Complains, points at --help and returns kFailure.
int usageError(const std::string& message);

// The catalogue's warnings and errors on stderr; no busy window.
class StderrFeedback : public SilentCatalogueFeedback {
public:
    void showWarning(Warning warning) override;
    void reportIoError(const std::string& message) override;
};

// --part-alone: a part of a list published in parts is read alone, not
// with its set, by every command. Taken from the words before "--".
bool takePartAloneOption(std::vector<std::string>& args);
bool partsReadAlone();

// The list opened as the viewer opens it, with its handle for reading topics.
struct OpenedList {
    explicit OpenedList(bool rebuild = false)
    {
        catalogue.forcedRebuild = rebuild;
        catalogue.openPartAlone = partsReadAlone();
        catalogue.indexCacheFolder = ListCatalogue::userIndexCacheFolder();
    }

    // False, after saying why, when the list is missing or cannot be read.
    // An index that cannot be written still leaves a usable table.
    bool open(const std::string& path, bool dontUseIndexFile);
    // The exact bytes of a topic of the list; nothing, after saying why,
    // when its record does not read or its bytes cannot be read.
    std::optional<std::string> readTopic(std::size_t topic) const;

    StderrFeedback feedback;
    ListCatalogue catalogue { feedback };
    RandomAccessFile handle;
    ListOpening opening = ListOpening::Missing;
};

// A list opened for the rest of the run: the process ends without freeing
// its catalogue, which for a large list would take longer than the work.
// A command opens one list; a second call gives the same object.
OpenedList& listKeptToExit(bool rebuild = false);

// Which topic show and links mean. An identifier may stand for several
// topics ("20" three times); --nth N takes the N-th of them in list order
// (from 1), --offset N the topic whose text starts at N, as topics prints
// it. Without either the first is taken, with a note when there are more.
struct TopicChoice {
    std::string identifier; // empty with --offset alone
    long long nth = 0;
    long long offset = -1;

    // --nth N and --offset N, setting this choice.
    std::vector<CommandOption> options();
    // A command's LIST and ID (or LIST alone with --offset), with --nth and
    // --offset before them: LIST goes to `list`, ID to `identifier`. What is
    // wrong with the words, naming `command`, or nothing.
    std::optional<std::string> takeListAndTopic(const std::vector<std::string>& args, std::string& list, const char* command);
    // The row of the topic chosen; nothing, after saying why, when there is none.
    std::optional<std::size_t> find(const ListCatalogue& catalogue, const std::string& list) const;
    // Opens `list` into `opened` and reads the chosen topic's row and bytes:
    // kOk, or the exit code of what failed, after saying why.
    int readFrom(OpenedList& opened, const std::string& list, std::size_t& topic, std::string& bytes) const;
};

// identifier, category, offset, length and title, separated by tabs, bytes
// as stored, and a line feed.
void appendTopicLine(std::string& out, const TopicStore& store, std::size_t topic);

} // namespace tavo::tavolist
