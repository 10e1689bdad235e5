#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace tavo {

// The options and the main window's layout that outlive a run, with their
// built-in defaults.
struct Settings {
    // [Layout]
    int height = 408;
    int width = 608;
    int left = 160;
    int top = 93;
    int windowstate = 0; // 0 normal, 1 minimised, 2 maximised
    std::uint8_t topicsheightperc = 70;
    // [Config]
    bool firsttime = true;
    std::string defstartupdir;
    std::string defstartuplist;
    bool askexit = true;
    bool showprintdialog = true;
    bool singleclickview = true;
    bool doubleclickzoom = false;
    bool autofirsttopicload = true;
    bool dontuseindexfile = false;
    bool reloadlastopenlist = false;
    bool topicformatting = true;
    int topicfontsize = 8;
    int listcodepage = 437; // the character set of the lists: 437 (DOS) or 1252 (Windows)

    // Values the store held but could not read, by name, with the text of
    // the default that stood in for each. Saving leaves such a value in the
    // store as it was unless the setting has been changed since: a user's
    // value is never lost to one that was merely unreadable.
    std::map<std::string, std::string> unreadable;

    // The text of each setting as it was read, by "section/name" (a number
    // or a switch as it reads back, so "007" is "7"). Saving writes only
    // what differs from it, so that what another viewer running at the same
    // time saved meanwhile survives our exit; a setting the store does not
    // hold at saving is always written.
    std::map<std::string, std::string> loaded;
};

// Where the settings are kept: sections of named values.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    struct Value {
        bool isPlainString = true; // false for data of another type
        std::string text;
    };
    virtual std::optional<Value> read(const std::string& section, const std::string& name) = 0;
    // False when the store refuses the value.
    virtual bool write(const std::string& section, const std::string& name, const std::string& text) = 0;
    // Writes what was written through to the backing store.
    virtual void sync() {}
};

// The main window as the settings see it: its bounds and state.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    virtual int height() const = 0;
    virtual int width() const = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int windowState() const = 0; // 0, 1 or 2
    virtual void setHeight(int) = 0;
    virtual void setWidth(int) = 0;
    virtual void setLeft(int) = 0;
    virtual void setTop(int) = 0;
    virtual void setWindowState(int) = 0; // anything but 1 or 2 means normal
};

// "Invalid data type for '%s'", "Failed to set data for '%s'".
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every setting in order, applying the window's values as they are
// read. A value that is not a plain string takes its default alone and the
// reading goes on; at the end the first such value is reported by throwing
// SettingsError ("Invalid data type for '...'"), every setting read by then.
void LoadSettings(Settings& settings, SettingsStore& store, WindowPlacement& window);

// Writes every setting in order (the bounds only while the window is normal),
// except those that hold what was loaded (`loaded`) and those that were
// unreadable and still hold the default that stood in for them. Throws
// SettingsError when the store refuses a value.
void SaveSettings(const Settings& settings, SettingsStore& store, const WindowPlacement& window);

} // namespace tavo
