#include "shell/configuration.h"

#include "platform/current_folder.h"
#include "platform/dir_entry.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace tavo {

namespace {

// The full, tidy spelling of `dir`, without resolving links: the List menu
// names lists through the same spelling.
std::string fullPath(const std::string& dir)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(dir, error);
    if (error)
        path = dir;
    std::string out = path.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// The options the dialog copies as they are, both ways: a new one is a line here.
struct SameOption {
    bool Settings::*setting;
    bool ConfigChoices::*choice;
};
constexpr SameOption kSameOptions[] = {
    { &Settings::askexit, &ConfigChoices::askexit },
    { &Settings::showprintdialog, &ConfigChoices::showprintdialog },
    { &Settings::singleclickview, &ConfigChoices::singleclickview },
    { &Settings::doubleclickzoom, &ConfigChoices::doubleclickzoom },
    { &Settings::topicformatting, &ConfigChoices::topicformatting },
    { &Settings::autofirsttopicload, &ConfigChoices::autofirsttopicload },
    { &Settings::dontuseindexfile, &ConfigChoices::dontuseindexfile },
};

} // namespace

CodePage listCodePageOf(const Settings& s)
{
    return codePageFromNumber(s.listcodepage).value_or(kDefaultCodePage);
}

ConfigChoices choicesFromSettings(const Settings& s)
{
    ConfigChoices c;
    c.startupDir = s.defstartupdir;
    if (s.reloadlastopenlist) {
        c.startupList = ConfigChoices::StartupList::LastOpened;
    } else if (!s.defstartuplist.empty()) {
        c.startupList = ConfigChoices::StartupList::Custom;
        c.startupListFile = s.defstartuplist;
    }
    for (const SameOption& o : kSameOptions)
        c.*o.choice = s.*o.setting;
    if (s.topicfontsize >= kMinFontSize && s.topicfontsize <= kMaxFontSize)
        c.fontSize = s.topicfontsize;
    c.codePage = listCodePageOf(s);
    return c;
}

std::optional<std::string> applyConfiguration(const ConfigChoices& c, ConfigHost& host)
{
    Settings& s = host.settings();
    const std::string oldLocation = s.defstartupdir;

    // The location of the list files becomes the current directory.
    std::string current;
    if (!c.startupDir.empty() && directoryExists(c.startupDir)) {
        current = fullPath(c.startupDir);
        if (const int error = enterFolder(current))
            return "Cannot change to the folder \"" + c.startupDir + "\": " + std::strerror(error);
        s.defstartupdir = current;
    } else {
        // A folder that cannot be used now (a drive not mounted, say) is
        // kept; only an empty text clears the setting.
        if (c.startupDir.empty()) {
            s.defstartupdir.clear();
        } else {
            s.defstartupdir = c.startupDir == oldLocation ? oldLocation : fullPath(c.startupDir);
            host.listFolderNotFound(s.defstartupdir);
        }
        // The program's folder is the list folder then, even where it cannot
        // be entered: the current directory is never read back as one.
        current = fullPath(host.programDirectory());
        enterFolder(current);
    }

    // A relative list name is tested against the new current directory.
    s.reloadlastopenlist = false;
    s.defstartuplist.clear();
    if (c.startupList == ConfigChoices::StartupList::LastOpened)
        s.reloadlastopenlist = true;
    else if (c.startupList == ConfigChoices::StartupList::Custom && !c.startupListFile.empty() && fileExists(c.startupListFile))
        s.defstartuplist = c.startupListFile;

    const bool oldFormatting = s.topicformatting;
    for (const SameOption& o : kSameOptions)
        s.*o.setting = c.*o.choice;

    // No size chosen keeps the current one.
    bool reload = false;
    if (c.fontSize && *c.fontSize != s.topicfontsize) {
        s.topicfontsize = *c.fontSize;
        host.setTopicFontSize(s.topicfontsize);
        reload = true;
    }

    // The shown text is decoded anew, the topic with it.
    if (c.codePage != listCodePageOf(s)) {
        s.listcodepage = codePageNumber(c.codePage);
        host.setListCodePage(c.codePage);
        reload = true;
    }

    host.setListDirectory(current.ends_with('/') ? current : current + '/');
    if (s.defstartupdir != oldLocation)
        host.BuildListMenu();
    if (s.topicformatting != oldFormatting || reload)
        host.LoadTopic();
    return std::nullopt;
}

} // namespace tavo
