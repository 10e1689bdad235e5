#include "shell/settings.h"

#include "platform/scope_exit.h"
#include "shell/configuration.h"
#include "text/decimal.h"

#include <algorithm>
#include <initializer_list>

namespace tavo {

namespace {

const char* const kLayout = "Layout";
const char* const kConfig = "Config";

std::string integerText(int value)
{
    return std::to_string(value);
}

std::string booleanText(bool value)
{
    return value ? "1" : "0";
}

std::string keyOf(const char* section, const char* name)
{
    return std::string(section) + '/' + name;
}

class Reader {
public:
    Reader(SettingsStore& store, Settings& settings)
        : m_store(store)
        , m_settings(settings)
    {
    }

    std::string text(const char* section, const char* name, const std::string& fallback)
    {
        auto value = fetch(section, name, fallback);
        if (!value)
            return fallback;
        m_settings.loaded[keyOf(section, name)] = *value;
        return *value;
    }

    int integer(const char* section, const char* name, int fallback)
    {
        auto value = fetch(section, name, integerText(fallback));
        if (!value)
            return fallback;
        auto number = parseDecimal32(*value);
        if (!number)
            return fallback;
        m_settings.loaded[keyOf(section, name)] = integerText(*number);
        return *number;
    }

    // A value that is not a whole number from `low` to `high` cannot be
    // read: it takes its default and is reported.
    int integerIn(const char* section, const char* name, int fallback, int low, int high)
    {
        const std::string fallbackText = integerText(fallback);
        auto value = fetch(section, name, fallbackText);
        if (!value)
            return fallback;
        auto number = parseDecimal32(*value);
        if (!number || *number < low || *number > high) {
            noteUnreadable(name, fallbackText);
            return fallback;
        }
        m_settings.loaded[keyOf(section, name)] = integerText(*number);
        return *number;
    }

    // As integerIn, for a value that must be one of `allowed`.
    int integerOf(const char* section, const char* name, int fallback, std::initializer_list<int> allowed)
    {
        const std::string fallbackText = integerText(fallback);
        auto value = fetch(section, name, fallbackText);
        if (!value)
            return fallback;
        auto number = parseDecimal32(*value);
        if (!number || std::find(allowed.begin(), allowed.end(), *number) == allowed.end()) {
            noteUnreadable(name, fallbackText);
            return fallback;
        }
        m_settings.loaded[keyOf(section, name)] = integerText(*number);
        return *number;
    }

    bool boolean(const char* section, const char* name, bool fallback)
    {
        auto value = fetch(section, name, booleanText(fallback));
        if (!value)
            return fallback;
        auto number = parseDecimal32(*value);
        if (!number)
            return fallback;
        m_settings.loaded[keyOf(section, name)] = booleanText(*number != 0);
        return *number != 0;
    }

    // The first value that could not be read is reported once, after all
    // the others have been read.
    void reportUnreadable() const
    {
        if (!m_firstError.empty())
            throw SettingsError(m_firstError);
    }

private:
    std::optional<std::string> fetch(const char* section, const char* name, const std::string& fallbackText)
    {
        auto value = m_store.read(section, name);
        if (!value)
            return std::nullopt;
        if (!value->isPlainString) {
            noteUnreadable(name, fallbackText);
            return std::nullopt;
        }
        return std::move(value->text);
    }

    void noteUnreadable(const char* name, const std::string& fallbackText)
    {
        m_settings.unreadable[name] = fallbackText;
        if (m_firstError.empty())
            m_firstError = std::string("Invalid data type for '") + name + "'";
    }

    SettingsStore& m_store;
    Settings& m_settings;
    std::string m_firstError;
};

class Writer {
public:
    Writer(SettingsStore& store, const Settings& settings)
        : m_store(store)
        , m_settings(settings)
    {
    }

    void text(const char* section, const char* name, const std::string& value)
    {
        if (keepsUnreadable(name, value) || unchanged(section, name, value))
            return;
        if (!m_store.write(section, name, value))
            throw SettingsError(std::string("Failed to set data for '") + name + "'");
    }

    void integer(const char* section, const char* name, int value) { text(section, name, integerText(value)); }

    void boolean(const char* section, const char* name, bool value) { text(section, name, booleanText(value)); }

private:
    // What this session did not change is left to the store as it is now:
    // another viewer may have saved it since we read it.
    // A store that does not hold the setting (another one, or the file was
    // emptied meanwhile) gets it all the same.
    bool unchanged(const char* section, const char* name, const std::string& value) const
    {
        auto it = m_settings.loaded.find(keyOf(section, name));
        return it != m_settings.loaded.end() && it->second == value && m_store.read(section, name);
    }

    // An unreadable value whose setting still holds the default that stood
    // in for it is left in the store: writing would only lose it.
    bool keepsUnreadable(const char* name, const std::string& value) const
    {
        auto it = m_settings.unreadable.find(name);
        return it != m_settings.unreadable.end() && it->second == value;
    }

    SettingsStore& m_store;
    const Settings& m_settings;
};

} // namespace

void LoadSettings(Settings& s, SettingsStore& store, WindowPlacement& window)
{
    s.unreadable.clear();
    s.loaded.clear();
    Reader in(store, s);

    // The window still has its designed bounds here, so they are the defaults.
    s.height = in.integer(kLayout, "height", window.height());
    window.setHeight(s.height);
    s.width = in.integer(kLayout, "width", window.width());
    window.setWidth(s.width);
    s.left = in.integer(kLayout, "left", window.left());
    window.setLeft(s.left);
    s.top = in.integer(kLayout, "top", window.top());
    window.setTop(s.top);
    s.windowstate = in.integer(kLayout, "windowstate", window.windowState());
    window.setWindowState(s.windowstate);
    s.topicsheightperc = static_cast<std::uint8_t>(in.integer(kLayout, "topicsheightperc", s.topicsheightperc) & 0xFF);

    s.firsttime = in.boolean(kConfig, "firsttime", s.firsttime);
    s.defstartupdir = in.text(kConfig, "defstartupdir", s.defstartupdir);
    s.defstartuplist = in.text(kConfig, "defstartuplist", s.defstartuplist);
    s.askexit = in.boolean(kConfig, "askexit", s.askexit);
    s.showprintdialog = in.boolean(kConfig, "showprintdialog", s.showprintdialog);
    s.singleclickview = in.boolean(kConfig, "singleclickview", s.singleclickview);
    s.doubleclickzoom = in.boolean(kConfig, "doubleclickzoom", s.doubleclickzoom);
    s.autofirsttopicload = in.boolean(kConfig, "autofirsttopicload", s.autofirsttopicload);
    s.dontuseindexfile = in.boolean(kConfig, "dontuseindexfile", s.dontuseindexfile);
    s.reloadlastopenlist = in.boolean(kConfig, "reloadlastopenlist", s.reloadlastopenlist);
    s.topicformatting = in.boolean(kConfig, "topicformatting", s.topicformatting);
    // Only the sizes the configuration offers: others draw empty boxes or
    // unreadable one-point text.
    s.topicfontsize = in.integerIn(kConfig, "topicfontsize", s.topicfontsize, kMinFontSize, kMaxFontSize);
    // Only the code pages the configuration offers.
    s.listcodepage = in.integerOf(kConfig, "listcodepage", s.listcodepage, { 437, 1252 });

    in.reportUnreadable();
}

void SaveSettings(const Settings& s, SettingsStore& store, const WindowPlacement& window)
{
    // What was written before a refusal stays written.
    const ScopeExit syncOnExit([&store] { store.sync(); });

    Writer out(store, s);

    // While maximised or minimised the store keeps the last normal bounds.
    if (window.windowState() == 0) {
        out.integer(kLayout, "height", window.height());
        out.integer(kLayout, "width", window.width());
        out.integer(kLayout, "left", window.left());
        out.integer(kLayout, "top", window.top());
    }
    out.integer(kLayout, "topicsheightperc", s.topicsheightperc);
    out.integer(kLayout, "windowstate", window.windowState());

    out.boolean(kConfig, "firsttime", true);
    out.text(kConfig, "defstartupdir", s.defstartupdir);
    out.text(kConfig, "defstartuplist", s.defstartuplist);
    out.boolean(kConfig, "askexit", s.askexit);
    out.boolean(kConfig, "showprintdialog", s.showprintdialog);
    out.boolean(kConfig, "singleclickview", s.singleclickview);
    out.boolean(kConfig, "doubleclickzoom", s.doubleclickzoom);
    out.boolean(kConfig, "autofirsttopicload", s.autofirsttopicload);
    out.boolean(kConfig, "dontuseindexfile", s.dontuseindexfile);
    out.boolean(kConfig, "reloadlastopenlist", s.reloadlastopenlist);
    out.boolean(kConfig, "topicformatting", s.topicformatting);
    out.integer(kConfig, "topicfontsize", s.topicfontsize);
    out.integer(kConfig, "listcodepage", s.listcodepage);
}

} // namespace tavo
