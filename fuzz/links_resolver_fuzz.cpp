// The links resolver on a generated folder: up to three lists (the first is
// the open one) and a target, cut from the input at bytes 0xFF. The target
// is resolved as typed and as each reference of the open list's first
// topics is: nothing crashes, nothing is written into the folder, and every
// target resolved leads into a list of the folder, to a topic its scan has.

#include "fuzz_support.h"
#include "catalogue/list_catalogue.h"
#include "links/link_resolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavo;

namespace {

const char* const kNames[] = { "INTERRUP.LST", "PORTS.LST", "MEMORY.LST" };

const std::string& folder()
{
    static const std::string dir = [] {
        const std::string d = fuzz::scratchDir() + "/lists";
        ::mkdir(d.c_str(), 0755);
        return d;
    }();
    return dir;
}

std::vector<std::string> entries()
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder().c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The list's table as a scan of its own makes it.
SharedTopicStore scanned(const std::string& path)
{
    fuzz::SilentFeedback feedback;
    ListCatalogue catalogue(feedback);
    catalogue.setListPath(path);
    if (catalogue.fill(true) == ListCatalogue::Source::Failed)
        return nullptr;
    return catalogue.topicStore();
}

void check(const LinkResolution& r, const std::vector<std::string>& written)
{
    if (!r.resolved())
        return;
    FUZZ_CHECK(r.listPath.rfind(folder() + "/", 0) == 0);
    const std::string name = r.listPath.substr(folder().size() + 1);
    FUZZ_CHECK(std::find(written.begin(), written.end(), name) != written.end());
    const SharedTopicStore store = scanned(r.listPath);
    FUZZ_CHECK(store);
    bool isTopic = false;
    for (std::size_t i = 0; i < store->size() && !isTopic; ++i)
        isTopic = store->offset(i) == r.topicOffset && store->length(i) == r.topicLength && store->identifier(i) == r.identifier;
    FUZZ_CHECK(isTopic);
    if (r.anchorOffset >= 0)
        FUZZ_CHECK(r.anchorOffset >= r.topicOffset && r.anchorOffset < std::int64_t(r.topicOffset) + r.topicLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (parts.size() < 3) {
        const std::size_t cut = input.find('\xFF', start);
        if (cut == std::string_view::npos)
            break;
        parts.push_back(input.substr(start, cut - start));
        start = cut + 1;
    }
    const std::string_view target = input.substr(start).substr(0, 200);
    if (parts.empty())
        return 0;

    for (const char* name : kNames)
        ::unlink((folder() + "/" + name).c_str());
    std::vector<std::string> written;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        fuzz::writeFile(folder() + "/" + kNames[i], parts[i]);
        written.push_back(kNames[i]);
    }
    std::sort(written.begin(), written.end());
    const std::string open = folder() + "/" + kNames[0];
    const SharedTopicStore store = scanned(open);
    if (!store)
        return 0;

    LinkResolver resolver;
    resolver.setOpenList(open, store);
    check(resolver.resolve(target), written);
    if (!store->empty())
        check(resolver.resolve(target, store->identifier(0), store->categoryByte(0)), written);
    // The references of the first topics, as the pane finds and follows them.
    int followed = 0;
    for (std::size_t t = 0; t < std::min<std::size_t>(store->size(), 4) && followed < 32; ++t) {
        const std::int32_t offset = store->offset(t), length = store->length(t);
        if (offset < 0 || length <= 0 || std::size_t(offset) + std::size_t(length) > parts[0].size())
            continue;
        const std::string_view text = parts[0].substr(std::size_t(offset), std::size_t(length));
        for (const TopicReference& ref : resolver.references(text)) {
            if (++followed > 32)
                break;
            check(resolver.resolveReference(ref.text, store->identifier(t), store->categoryByte(t)), written);
        }
    }
    // A search reads: no index, nothing else, is left in the folder.
    FUZZ_CHECK(entries() == written);
    return 0;
}
