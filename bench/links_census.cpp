// How many of the references in a folder's lists resolve: every SeeAlso
// target, every running-text target after "see" and every table reference
// of every topic of every list, in all and by the form each is written in.
// `tavo_genlist --folder` writes a folder of the real lists' shape.
//
//   tavo_links_census FOLDER [--misses N]

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "catalogue/list_text.h"
#include "catalogue/topic_bytes.h"
#include "links/link_resolver.h"
#include "links/topic_references.h"
#include "platform/folder_listing.h"
#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "text/ascii_case.h"
#include "text/decimal.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Goes through every list in a folder, resolves each reference in each readable topic, and prints
// how many lead somewhere. For each list main fills a catalogue, opens the file and gives a new
// resolver the catalogue's topics. Each reference is then counted twice: in one of three tallies
// by where it stands, and in a map by the written form that formOf names. The first misses are
// printed as they turn up, the totals at the end. A list that can't be loaded or opened, or a
// topic that can't be read, is skipped and the count goes on.
class Silent : public tavo::CatalogueFeedback {
public:
    void showBusy(const std::string&, const std::string&) override {}
    void setBusyProgress(int) override {}
    void closeBusy() override {}
    void showWarning(tavo::Warning) override {}
    void categoriesRebuilt(const std::vector<std::string>&) override {}
    void updateListStatus(const std::string&, int) override {}
    void reportIoError(const std::string& message) override { std::fprintf(stderr, "%s\n", message.c_str()); }
};

struct Tally {
    long total = 0;
    long resolved = 0;
};

// The form a target is written in, for the misses by form.
std::string formOf(std::string_view text, bool runningText)
{
    // Upper-cased so that the tests below find a form in whatever case it was written; they must
    // therefore look for capitals, as in the X of a port pattern.
    const std::string t = tavo::upperAscii(std::string(text));
    auto has = [&](const char* what) { return t.find(what) != std::string::npos; };
    auto starts = [&](const char* what) { return t.rfind(what, 0) == 0; };
    std::string form;
    if (starts("#"))
        form = has(" AT ") ? "#table at" : "#table";
    else if (starts("PORT "))
        form = has("X") ? "PORT xxxxh\"chip\"" : has("-") ? "PORT range" : "PORT";
    else if (starts("MEM "))
        form = has(":") ? "MEM seg:off" : "MEM linear";
    else if (starts("CMOS "))
        form = "CMOS";
    else if (starts("MSR "))
        form = has("-") ? "MSR range" : "MSR";
    else if (starts("I2C ")) {
        // The number of slashes tells how far the address goes: none is the device, one adds a
        // sub-address, two or more a value.
        const auto slashes = std::count(t.begin(), t.end(), '/');
        form = slashes == 0 ? "I2C device" : slashes == 1 ? "I2C sub-address" : "I2C sub-address/value";
        if (has("\""))
            form += "\"chip\"";
    } else if (starts("CALL ") || starts("@"))
        form = "CALL";
    else if (starts("OPCODE"))
        form = "OPCODE";
    else {
        form = starts("INT ") ? "INT" : "(interrupt of the topic)";
        // Matches the register after a slash or at the very start; reg + 1 skips the slash, so
        // "/AH=" also serves for a target that begins with "AH=".
        for (const char* reg : { "/AH=", "/AX=" })
            if (has(reg) || starts(reg + 1))
                form += std::string(" ") + (reg + 1);
        // One equals sign belongs to AH or AX, and a further one means another register. INT
        // 21/AX=4B00h/BX=1 has two, so its form is "INT AX= +register".
        if (std::count(t.begin(), t.end(), '=') > (has("AH=") || has("AX=") ? 1 : 0))
            form += " +register";
        if (has("\""))
            form += " \"word\"";
    }
    return runningText ? "see " + form : form;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavo_links_census FOLDER [--misses N]\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/')
        folder += '/';
    // The default number of misses listed; the option is read only when it and its number follow
    // the folder and nothing else does.
    int showMisses = 20;
    if (argc == 4 && std::string(argv[2]) == "--misses")
        showMisses = std::atoi(argv[3]);

    std::vector<std::string> lists;
    for (const tavo::FolderEntry& entry : tavo::listFolder(folder)) {
        const std::string& name = entry.name;
        // A name must have something before the extension, and the extension may be in either
        // case.
        if (name.size() > 4 && tavo::upperAscii(name.substr(name.size() - 4)) == ".LST")
            lists.push_back(folder + name);
    }
    Tally seeAlso, tables, running;
    std::map<std::string, Tally> forms;
    int misses = 0;
    // The time covers loading the lists and reading the topics as well as resolving.
    const auto started = std::chrono::steady_clock::now();
    for (const std::string& path : lists) {
        Silent silent;
        tavo::ListCatalogue catalogue(silent);
        catalogue.setListPath(path);
        if (catalogue.fill(true) == tavo::ListCatalogue::Source::Failed)
            continue;
        tavo::RandomAccessFile handle;
        if (!handle.open(path))
            continue;
        tavo::LinkResolver resolver;
        resolver.setOpenList(path, catalogue.topicStore());
        const tavo::TopicStore& topics = catalogue.topics();
        for (std::size_t r = 0; r < topics.size(); ++r) {
            std::string bytes;
            try {
                bytes = tavo::readTopicBytes(handle, topics, r);
            } catch (const std::exception&) {
                continue;
            }
            for (const tavo::TopicReference& ref : tavo::topicReferences(bytes)) {
                const tavo::LinkResolution res = resolver.resolve(ref.text, topics.identifier(r), topics.categoryByte(r));
                // The table flag is tested first, so a table reference in running text counts as a
                // table. The form below follows the same order and leaves out "see" for it.
                Tally& t = ref.table ? tables : ref.runningText ? running : seeAlso;
                ++t.total;
                t.resolved += res.resolved();
                Tally& f = forms[formOf(ref.text, ref.runningText && !ref.table)];
                ++f.total;
                f.resolved += res.resolved();
                // The limit holds for all lists together and affects only the printing; later
                // misses are still counted.
                if (!res.resolved() && misses < showMisses) {
                    ++misses;
                    // The text is printed by its length, so it needs no terminating NUL.
                    std::printf("miss\t%s\t%s\t%.*s\t%s\n", tavo::fileNameOf(path).c_str(),
                        std::string(topics.identifier(r)).c_str(), int(ref.text.size()), ref.text.data(),
                        res.describe(ref.text).c_str());
                }
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Gives 0 when nothing was counted, instead of dividing by zero; 3 of 4 gives 75.00%.
    auto share = [](const Tally& t) { return t.total ? 100.0 * double(t.resolved) / double(t.total) : 0.0; };
    // Counts the lists found in the folder, including those skipped above.
    std::printf("lists: %zu\n", lists.size());
    std::printf("SeeAlso targets: %ld, resolved %ld (%.2f%%)\n", seeAlso.total, seeAlso.resolved, share(seeAlso));
    std::printf("table references: %ld, resolved %ld (%.2f%%)\n", tables.total, tables.resolved, share(tables));
    std::printf("running-text targets after \"see\": %ld, resolved %ld (%.2f%%)\n", running.total, running.resolved,
        share(running));
    std::printf("by form:\ttargets\tresolved\tmisses\n");
    for (const auto& [form, t] : forms)
        std::printf("  %s\t%ld\t%ld\t%ld\n", form.c_str(), t.total, t.resolved, t.total - t.resolved);
    std::printf("time: %.3f s\n", seconds);
    return 0;
}
