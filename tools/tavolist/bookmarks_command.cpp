#include "bookmarks_command.h"

#include "bookmarks/bookmark_list.h"
#include "command_support.h"
#include "text/code_page.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavo {

using namespace tavolist;

namespace {

// Where the viewer keeps its settings: $XDG_CONFIG_HOME, else ~/.config.
std::string settingsFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/Merrowin/TAVO Viewer/1B.ini";
}

} // namespace

int runBookmarks(const std::vector<std::string>& args)
{
    std::string path;
    CodePage page = kDefaultCodePage;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size()) {
            path = args[++i];
        } else if (args[i] == "--codepage" && i + 1 < args.size()) {
            const std::optional<CodePage> chosen = codePageFromText(args[++i]);
            if (!chosen)
                return usageError("--codepage takes 437 or 1252");
            page = *chosen;
        } else {
            return usageError("unknown option " + args[i]);
        }
    }
    const bool given = !path.empty();
    if (!given)
        path = settingsFilePath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // No settings yet: no bookmarks either.
        if (!given)
            return kOk;
        complain("cannot read " + path);
        return kFailure;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string out;
    for (const Bookmark& b : bookmarksOfIniText(text.str()))
        out += b.listPath + '\t' + codePageToUtf8(page, b.identifier) + '\t' + codePageToUtf8(page, b.title) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

} // namespace tavo
