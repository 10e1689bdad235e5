/*
 * Prints the bookmarks held in the viewer's settings file as tab-separated lines. The arguments
 * are parsed first, then the settings file is chosen and read whole, and its text is handed to the
 * bookmark reader. The rows are gathered in one string and written with a single call.
 */
#include "bookmarks_command.h"

#include "command_arguments.h"
#include "command_support.h"
#include "bookmarks/bookmark_list.h"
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
    // An XDG_CONFIG_HOME that is set but empty counts as unset; with no HOME either, the folder
    // becomes "/.config".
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
    const CommandSyntax syntax { {},
        { textOption("--settings", "--settings needs a FILE", path),
            { "--codepage", "--codepage needs 437 or 1252",
                [&page](const std::string& value) -> std::optional<std::string> {
                    const std::optional<CodePage> chosen = codePageFromText(value);
                    if (!chosen)
                        return "--codepage takes 437 or 1252";
                    page = *chosen;
                    return std::nullopt;
                } } },
        OptionPlaces::Anywhere };
    std::vector<std::string> operands;
    if (const auto wrong = parseCommandArguments(args, syntax, operands))
        return usageError(*wrong);
    if (!operands.empty())
        return usageError("bookmarks takes no LIST, not \"" + operands[0] + "\"");
    // Noted before the default is filled in, because an unreadable file is a failure only when the
    // user named it. An empty --settings value counts as not given.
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
    // Written by length, so a zero byte in the text does not cut the output short.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return kOk;
}

} // namespace tavo
