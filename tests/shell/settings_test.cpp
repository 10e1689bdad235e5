/*
 * Checks LoadSettings and SaveSettings against a store and a window that live in memory and log
 * what is done to them. Values go from FakeStore through LoadSettings into a Settings object and
 * the window's setters; SaveSettings takes the bounds and state from the window and the rest from
 * the Settings. The tests compare those logs, so the order of reads, setter calls and writes is
 * part of what they hold fixed. Many of them load first and then save to the same store, because a
 * save writes only what differs from what was loaded. kOrder is the shared table behind them: it
 * gives the section of each setting and the order of reading.
 */
#include "shell/settings.h"

#include <QTest>

#include <map>
#include <set>

using tavo::Settings;
using tavo::SettingsError;
using tavo::SettingsStore;
using tavo::WindowPlacement;

namespace {

// The names are unique across both sections, which lets the helpers below find a setting by its
// name alone.
struct Entry {
    const char* section;
    const char* name;
};

// Every value in the order it is read.
const Entry kOrder[] = {
    // clang-format off
    {"Layout", "height"}, {"Layout", "width"}, {"Layout", "left"}, {"Layout", "top"},
    {"Layout", "windowstate"}, {"Layout", "topicsheightperc"},
    {"Config", "firsttime"}, {"Config", "defstartupdir"}, {"Config", "defstartuplist"},
    {"Config", "askexit"}, {"Config", "showprintdialog"}, {"Config", "singleclickview"},
    {"Config", "doubleclickzoom"}, {"Config", "autofirsttopicload"}, {"Config", "dontuseindexfile"},
    {"Config", "reloadlastopenlist"}, {"Config", "topicformatting"}, {"Config", "topicfontsize"},
    {"Config", "listcodepage"},
    // clang-format on
};

// A value of each setting that differs from its default.
std::map<std::string, std::string> storedNonDefaults()
{
    // The window state here is 2, maximised. A test that wants the bounds saved has to set it to 0
    // first, because a maximised window's bounds aren't written.
    return {
        // clang-format off
        {"height", "500"}, {"width", "700"}, {"left", "11"}, {"top", "22"}, {"windowstate", "2"},
        {"topicsheightperc", "40"}, {"firsttime", "0"}, {"defstartupdir", "/data/lists"},
        {"defstartuplist", "/data/lists/PORTS.LST"}, {"askexit", "0"}, {"showprintdialog", "0"},
        {"singleclickview", "0"}, {"doubleclickzoom", "1"}, {"autofirsttopicload", "0"},
        {"dontuseindexfile", "1"}, {"reloadlastopenlist", "1"}, {"topicformatting", "0"},
        {"topicfontsize", "12"}, {"listcodepage", "1252"},
        // clang-format on
    };
}

// The setting as it would be stored.
std::string fieldText(const Settings& s, const std::string& name)
{
    // Switches are stored as 1 and 0, whatever number they were read from.
    const auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    if (name == "height")
        return std::to_string(s.height);
    if (name == "width")
        return std::to_string(s.width);
    if (name == "left")
        return std::to_string(s.left);
    if (name == "top")
        return std::to_string(s.top);
    if (name == "windowstate")
        return std::to_string(s.windowstate);
    if (name == "topicsheightperc")
        return std::to_string(int(s.topicsheightperc));
    if (name == "firsttime")
        return b(s.firsttime);
    if (name == "defstartupdir")
        return s.defstartupdir;
    if (name == "defstartuplist")
        return s.defstartuplist;
    if (name == "askexit")
        return b(s.askexit);
    if (name == "showprintdialog")
        return b(s.showprintdialog);
    if (name == "singleclickview")
        return b(s.singleclickview);
    if (name == "doubleclickzoom")
        return b(s.doubleclickzoom);
    if (name == "autofirsttopicload")
        return b(s.autofirsttopicload);
    if (name == "dontuseindexfile")
        return b(s.dontuseindexfile);
    if (name == "reloadlastopenlist")
        return b(s.reloadlastopenlist);
    if (name == "topicformatting")
        return b(s.topicformatting);
    if (name == "topicfontsize")
        return std::to_string(s.topicfontsize);
    if (name == "listcodepage")
        return std::to_string(s.listcodepage);
    // qFatal doesn't return, so there is no result to give here; a misspelt name in a test ends
    // the whole run.
    qFatal("unknown setting %s", name.c_str());
}

class FakeStore : public SettingsStore {
public:
    std::map<std::string, Value> values; // "Section/name"
    // Matched by the bare name, without the section. A refused write changes neither the values
    // nor the log.
    std::set<std::string> refused;       // names whose write fails
    // Logs the reads that find nothing as well, so a test can see that every setting was asked
    // for.
    QStringList reads;
    QStringList writes; // "Section/name=text"
    int syncs = 0;

    // Plants a value without logging a write, so a test can prepare the store or play a second
    // viewer without disturbing the log. With plain set to false the value counts as one of
    // another type, whatever its text.
    void put(const std::string& section, const std::string& name, const std::string& text, bool plain = true)
    {
        values[section + "/" + name] = Value { plain, text };
    }
    // Looks at a stored text without adding to the log of reads. It ignores isPlainString, so a
    // test that cares about the type has to look into values.
    std::optional<std::string> text(const std::string& section, const std::string& name) const
    {
        auto it = values.find(section + "/" + name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second.text);
    }

    std::optional<Value> read(const std::string& section, const std::string& name) override
    {
        reads << QString::fromStdString(section + "/" + name);
        auto it = values.find(section + "/" + name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool write(const std::string& section, const std::string& name, const std::string& text) override
    {
        if (refused.count(name))
            return false;
        writes << QString::fromStdString(section + "/" + name + "=" + text);
        // Stores the value as plain text, so a successful write also turns a value of another type
        // into a readable one.
        put(section, name, text);
        return true;
    }
    void sync() override { ++syncs; }
};

class FakeWindow : public WindowPlacement {
public:
    // The designed bounds and state.
    int h = 408, w = 608, l = 160, t = 93, state = 0;
    // Filled by the setters only. Tests that assign to the fields directly, as a user's resizing
    // would change the window, leave no trace here.
    QStringList applied;

    int height() const override { return h; }
    int width() const override { return w; }
    int left() const override { return l; }
    int top() const override { return t; }
    int windowState() const override { return state; }
    void setHeight(int v) override
    {
        h = v;
        applied << QString("height %1").arg(v);
    }
    void setWidth(int v) override
    {
        w = v;
        applied << QString("width %1").arg(v);
    }
    void setLeft(int v) override
    {
        l = v;
        applied << QString("left %1").arg(v);
    }
    void setTop(int v) override
    {
        t = v;
        applied << QString("top %1").arg(v);
    }
    void setWindowState(int v) override
    {
        state = v;
        applied << QString("state %1").arg(v);
    }
};

// Takes the sections from kOrder. A name that isn't in that table is skipped without a word.
void fill(FakeStore& store, const std::map<std::string, std::string>& texts)
{
    for (const Entry& e : kOrder) {
        auto it = texts.find(e.name);
        if (it != texts.end())
            store.put(e.section, e.name, it->second);
    }
}

// The pointer returned refers to a string literal, so it stays valid however long a caller keeps
// it.
const char* sectionOf(const std::string& name)
{
    for (const Entry& e : kOrder)
        if (name == e.name)
            return e.section;
    qFatal("unknown setting %s", name.c_str());
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartKeepsDefaults();
    void readingRules_data();
    void readingRules();
    void windowValuesAppliedInOrder();
    void windowDefaultsAreItsCurrentValues();
    void invalidTypeTakesItsDefaultAlone_data();
    void invalidTypeTakesItsDefaultAlone();
    void unreadableValueSurvivesSave_data();
    void unreadableValueSurvivesSave();
    void codePageOutsideTheOfferedOnes_data();
    void codePageOutsideTheOfferedOnes();
    void fontSizeOutsideTheOfferedOnes_data();
    void fontSizeOutsideTheOfferedOnes();
    void saveWritesOnlyWhatChanged_data();
    void saveWritesOnlyWhatChanged();
    void save_data();
    void save();
    void maximisedSaveKeepsEarlierBounds();
    void refusedWriteStopsSave_data();
    void refusedWriteStopsSave();
    void saveThenLoadRestoresEverything();
};

void SettingsTest::firstStartKeepsDefaults()
{
    FakeStore store;
    FakeWindow window;
    Settings settings;
    tavo::LoadSettings(settings, store, window);

    const Settings defaults;
    // Holds for the bounds too, since FakeWindow starts with the same numbers as a default
    // Settings.
    for (const Entry& e : kOrder)
        QCOMPARE(fieldText(settings, e.name), fieldText(defaults, e.name));
    QStringList expectedReads;
    for (const Entry& e : kOrder)
        expectedReads << QString("%1/%2").arg(e.section, e.name);
    // Each setting is read once and in the order of the table, even though none is found.
    QCOMPARE(store.reads, expectedReads);
    // The setters are called even with nothing stored: the window is given back its own values.
    QCOMPARE(window.applied, (QStringList { "height 408", "width 608", "left 160", "top 93", "state 0" }));
    // Loading must not put defaults into the store; only a save does that.
    QVERIFY(store.writes.isEmpty());
}

// The expected column is written the way fieldText() gives it, so a switch that is on reads as 1.
void SettingsTest::readingRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("percent low byte") << "topicsheightperc" << "300" << "44";
    // Only the low byte of the percentage is kept: 300 in the row above is 256 + 44 and gives 44,
    // and -1 has a low byte of 255.
    QTest::newRow("percent negative") << "topicsheightperc" << "-1" << "255";
    QTest::newRow("percent empty") << "topicsheightperc" << "" << "70";
    // Any number other than 0 switches on. Text that isn't a number gives the default of that
    // particular switch, which is why abc reads as 0 here but as 1 for askexit.
    QTest::newRow("bool 2 is true") << "doubleclickzoom" << "2" << "1";
    QTest::newRow("bool -1 is true") << "doubleclickzoom" << "-1" << "1";
    QTest::newRow("bool abc default false") << "doubleclickzoom" << "abc" << "0";
    QTest::newRow("bool 0") << "askexit" << "0" << "0";
    QTest::newRow("bool abc default true") << "askexit" << "abc" << "1";
    QTest::newRow("bool empty default true") << "askexit" << "" << "1";
    QTest::newRow("firsttime read as stored") << "firsttime" << "0" << "0";
    QTest::newRow("integer") << "topicfontsize" << "12" << "12";
    QTest::newRow("integer no range check") << "height" << "20000" << "20000";
    // The whole text has to be a number: 12pt isn't read as 12, the window's 408 stays.
    QTest::newRow("integer trailing text") << "height" << "12pt" << "408";
    // This is 2 to the power of 32, too large for an int. It isn't cut down to its low bits, which
    // would give 0, but falls back to 408.
    QTest::newRow("integer too large") << "height" << "4294967296" << "408";
    QTest::newRow("string as stored") << "defstartupdir" << " /a b/c,d " << " /a b/c,d ";
    QTest::newRow("empty string") << "defstartuplist" << "" << "";
    QTest::newRow("state 1") << "windowstate" << "1" << "1";
    QTest::newRow("height") << "height" << "123" << "123";
    QTest::newRow("height unreadable") << "height" << "x" << "408";
    // clang-format on
}

void SettingsTest::readingRules()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    FakeStore store;
    store.put(sectionOf(name.toStdString()), name.toStdString(), stored.toStdString());
    FakeWindow window;
    Settings settings;
    // Nothing is caught here, so no row may raise an error. Plain text that doesn't parse falls
    // back quietly in these settings; an error is kept for values of another type and for font
    // sizes and code pages that aren't offered.
    tavo::LoadSettings(settings, store, window);
    QCOMPARE(QString::fromStdString(fieldText(settings, name.toStdString())), expected);
}

void SettingsTest::windowValuesAppliedInOrder()
{
    FakeStore store;
    fill(store, storedNonDefaults());
    FakeWindow window;
    Settings settings;
    tavo::LoadSettings(settings, store, window);

    // The earlier normal bounds are applied, then the window is maximised.
    QCOMPARE(window.applied, (QStringList { "height 500", "width 700", "left 11", "top 22", "state 2" }));
    // The bounds and the state have to arrive in the Settings as well as in the window.
    for (const Entry& e : kOrder)
        QCOMPARE(fieldText(settings, e.name), storedNonDefaults().at(e.name));
}

void SettingsTest::windowDefaultsAreItsCurrentValues()
{
    FakeStore store;
    // Plain text that isn't a number, so the width falls back to what the window has at the time,
    // 2, and not to the 608 of a default Settings.
    store.put("Layout", "width", "bad");
    store.put("Layout", "windowstate", "1");
    FakeWindow window;
    // The numbers are set behind the setters' back, so the log below holds only what LoadSettings
    // applied.
    window.h = 1;
    window.w = 2;
    window.l = 3;
    window.t = 4;
    Settings settings;
    tavo::LoadSettings(settings, store, window);

    QCOMPARE(window.applied, (QStringList { "height 1", "width 2", "left 3", "top 4", "state 1" }));
    // The fallback is recorded in the Settings too, not just left standing in the window.
    QCOMPARE(settings.width, 2);
    QCOMPARE(settings.windowstate, 1);
}

void SettingsTest::invalidTypeTakesItsDefaultAlone_data()
{
    QTest::addColumn<QStringList>("badNames");
    for (const char* name : { "height", "windowstate", "topicsheightperc", "firsttime", "defstartuplist", "topicfontsize" })
        // clang-format off
        QTest::newRow(name) << QStringList{name};
    // Listed in reading order, because the test expects the first of them to be the one reported:
    // defstartupdir is read before askexit.
    QTest::newRow("two of them") << QStringList{"defstartupdir", "askexit"};
    // clang-format on
}

// A value that cannot be read takes its default; all the others are read,
// and the first bad one is reported once, at the end.
void SettingsTest::invalidTypeTakesItsDefaultAlone()
{
    QFETCH(QStringList, badNames);

    FakeStore store;
    fill(store, storedNonDefaults());
    std::set<std::string> bad;
    for (const QString& name : badNames) {
        bad.insert(name.toStdString());
        // The text 5 would do as a number or a path, so it is only the plain flag, set to false,
        // that makes the value unreadable.
        store.put(sectionOf(name.toStdString()), name.toStdString(), "5", false);
    }
    FakeWindow window;
    Settings settings;
    try {
        tavo::LoadSettings(settings, store, window);
        // Reached only if nothing was thrown. The error comes after the loading is complete, so
        // the checks below can look at a fully filled Settings.
        QFAIL("no error");
    } catch (const SettingsError& error) {
        QCOMPARE(QString(error.what()), QString("Invalid data type for '%1'").arg(badNames.first()));
    }

    // A bad value doesn't cut the reading short: all 19 settings are asked for.
    QCOMPARE(store.reads.size(), int(std::size(kOrder)));
    const Settings defaults;
    for (const Entry& e : kOrder) {
        // The default of a spoiled height or state comes from the window, but FakeWindow starts
        // with the numbers of a default Settings, so one comparison serves both kinds.
        const std::string expected = bad.count(e.name) ? fieldText(defaults, e.name) : storedNonDefaults().at(e.name);
        QCOMPARE(QString::fromStdString(fieldText(settings, e.name)), QString::fromStdString(expected));
    }
    // The four bounds and the state are applied even when the load ends in an error.
    QCOMPARE(window.applied.size(), 5);
}

void SettingsTest::unreadableValueSurvivesSave_data()
{
    QTest::addColumn<QString>("badName");
    QTest::addColumn<bool>("changed");
    for (const char* name :
        { "height", "windowstate", "topicsheightperc", "firsttime", "defstartupdir", "askexit", "topicfontsize" }) {
        QTest::addRow("%s kept", name) << QString(name) << false;
        // For every name but one there are two rows, one that leaves the value alone and one that
        // changes it after loading.
        if (std::string(name) != "firsttime") // always saved as "1", so it cannot be changed
            QTest::addRow("%s changed", name) << QString(name) << true;
    }
}

// Saving after a load that met an unreadable value does not replace it by
// its default, only by a value the user chose.
void SettingsTest::unreadableValueSurvivesSave()
{
    QFETCH(QString, badName);
    QFETCH(bool, changed);
    const std::string bad = badName.toStdString();

    FakeStore store;
    auto stored = storedNonDefaults();
    stored["windowstate"] = "0"; // so that the bounds are saved too
    fill(store, stored);
    // Replaces the good text planted just before it. When the state itself is the bad value, the
    // window keeps its own 0, so the bounds are still saved.
    store.put(sectionOf(bad), bad, "@Variant(x)", false);
    FakeWindow window;
    Settings settings;
    // The error is expected here, and the settings are used afterwards all the same, with a
    // default in the place of the bad value.
    QVERIFY_THROWS_EXCEPTION(SettingsError, tavo::LoadSettings(settings, store, window));

    std::string expected = "@Variant(x)";
    if (changed) {
        // Height and state are changed on the window, since SaveSettings takes them from there;
        // the other names are changed in the settings. Each new value differs from the default
        // that the load fell back to, otherwise it wouldn't count as a change.
        if (bad == "height")
            window.h = 321, expected = "321";
        if (bad == "windowstate")
            window.state = 2, expected = "2";
        if (bad == "topicsheightperc")
            settings.topicsheightperc = 33, expected = "33";
        if (bad == "defstartupdir")
            settings.defstartupdir = "/new", expected = "/new";
        if (bad == "askexit")
            settings.askexit = false, expected = "0";
        if (bad == "topicfontsize")
            settings.topicfontsize = 13, expected = "13";
    }
    store.writes.clear();
    tavo::SaveSettings(settings, store, window);

    const auto value = store.values.at(std::string(sectionOf(bad)) + "/" + bad);
    QCOMPARE(QString::fromStdString(value.text), QString::fromStdString(expected));
    // A write always stores plain text, so the flag tells whether the bad value was replaced,
    // whatever its text is.
    QCOMPARE(value.isPlainString, changed);
    // Everything else is saved as usual.
    for (const Entry& e : kOrder) {
        // Changing the state makes it 2, and the bounds of a maximised window aren't saved, so the
        // Layout section is left out of the comparison in that row.
        if (e.name == bad || (changed && bad == "windowstate" && std::string(e.section) == "Layout"))
            continue;
        // firsttime was stored as 0 and is saved as 1 in any case. It is the one setting here
        // whose wanted text differs from the stored one, and so the only one that the log must
        // contain.
        const std::string want = std::string(e.name) == "firsttime" ? "1" : stored.at(e.name);
        QCOMPARE(QString::fromStdString(*store.text(e.section, e.name)), QString::fromStdString(want));
        // Only what differs from what was loaded is written.
        QCOMPARE(store.writes.contains(QString("%1/%2=%3").arg(e.section, e.name, QString::fromStdString(want))),
            want != stored.at(e.name));
    }
}

// The rows sit on both edges: 8 and 14 are read, 7 and 15 aren't. The default is 8 as well, so for
// the stored text 8 only the reported column tells a value that was read from one that fell back.
void SettingsTest::fontSizeOutsideTheOfferedOnes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("reported");

    QTest::newRow("7") << "7" << 8 << true;
    QTest::newRow("8") << "8" << 8 << false;
    QTest::newRow("11") << "11" << 11 << false;
    QTest::newRow("14") << "14" << 14 << false;
    QTest::newRow("15") << "15" << 8 << true;
    QTest::newRow("99999") << "99999" << 8 << true;
    QTest::newRow("0") << "0" << 8 << true;
    QTest::newRow("-1") << "-1" << 8 << true;
    QTest::newRow("abc") << "abc" << 8 << true;
    QTest::newRow("8.5") << "8.5" << 8 << true;
    QTest::newRow("12pt") << "12pt" << 8 << true;
    // One more than the largest 32-bit int, so it must fail as a number and not wrap round to a
    // negative one.
    QTest::newRow("2147483648") << "2147483648" << 8 << true;
    QTest::newRow("empty") << "" << 8 << true;
}

// The default is 437 too, so the rows that fall back differ from the first one only in being
// reported. The last number has twenty digits and doesn't fit into 64 bits either.
void SettingsTest::codePageOutsideTheOfferedOnes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("reported");
    QTest::newRow("437") << "437" << 437 << false;
    QTest::newRow("1252") << "1252" << 1252 << false;
    QTest::newRow("-437") << "-437" << 437 << true;
    QTest::newRow("1252x") << "1252x" << 437 << true;
    QTest::newRow("850") << "850" << 437 << true;
    QTest::newRow("99999999999999999999") << "99999999999999999999" << 437 << true;
}

// As the font size: a code page the configuration does not offer takes the
// default, is reported and stays in the store unless it is changed.
void SettingsTest::codePageOutsideTheOfferedOnes()
{
    QFETCH(QString, stored);
    QFETCH(int, codePage);
    QFETCH(bool, reported);

    FakeStore store;
    store.put("Config", "listcodepage", stored.toStdString());
    FakeWindow window;
    Settings settings;
    // Stays empty if nothing is thrown, so a single comparison covers the rows with and without an
    // error.
    QString error;
    try {
        tavo::LoadSettings(settings, store, window);
    } catch (const SettingsError& e) {
        error = e.what();
    }
    QCOMPARE(error, reported ? QString("Invalid data type for 'listcodepage'") : QString());
    QCOMPARE(settings.listcodepage, codePage);
    // The settings now hold 437 while the store may hold 850. The save mustn't write the 437,
    // because the user hasn't chosen it.
    tavo::SaveSettings(settings, store, window);
    QCOMPARE(QString::fromStdString(*store.text("Config", "listcodepage")), stored);
}

// Only the offered sizes read; any other takes the default, is reported as
// unreadable and stays in the store unless the size is changed.
void SettingsTest::fontSizeOutsideTheOfferedOnes()
{
    QFETCH(QString, stored);
    QFETCH(int, size);
    QFETCH(bool, reported);

    FakeStore store;
    store.put("Config", "topicfontsize", stored.toStdString());
    // A second setting with a value that isn't its default, to show that a bad size doesn't keep
    // the others from being read.
    store.put("Config", "askexit", "0");
    FakeWindow window;
    Settings settings;
    QString error;
    try {
        tavo::LoadSettings(settings, store, window);
    } catch (const SettingsError& e) {
        error = e.what();
    }
    QCOMPARE(error, reported ? QString("Invalid data type for 'topicfontsize'") : QString());
    QCOMPARE(settings.topicfontsize, size);
    QCOMPARE(settings.askexit, false);

    tavo::SaveSettings(settings, store, window);
    // Holds for good and bad sizes alike: a good one is unchanged, a bad one is left for the user
    // to replace.
    QCOMPARE(QString::fromStdString(*store.text("Config", "topicfontsize")), stored);
}

void SettingsTest::saveWritesOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("reads"); // what the session holds after loading it, as it would save it

    // clang-format off
    QTest::newRow("text") << "defstartupdir" << "/lists" << "/lists";
    QTest::newRow("number") << "topicfontsize" << "12" << "12";
    // The text 012 reads as 12 and would be saved as 12. The stored and the saved text differ
    // although nobody changed the size, so the save has to compare with the value it loaded and
    // not with the raw text. The row for switch 2, which would be saved as 1, tests the same.
    QTest::newRow("number with a leading zero") << "topicfontsize" << "012" << "12";
    QTest::newRow("switch 2 is on") << "doubleclickzoom" << "2" << "1";
    QTest::newRow("window height") << "height" << "300" << "300";
    QTest::newRow("window height with a leading zero") << "height" << "0600" << "600";
    // clang-format on
}

// Two viewers at once: what this session did not change is not written, so
// the other's saved value survives; what it changed is written.
void SettingsTest::saveWritesOnlyWhatChanged()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, reads);
    const std::string key = name.toStdString();
    const char* section = sectionOf(key);

    FakeStore store;
    store.put(section, key, stored.toStdString());
    // A normal window, so that the bounds are among the values a save considers; otherwise the
    // height rows would pass without testing anything.
    store.put("Layout", "windowstate", "0");
    FakeWindow window;
    Settings settings;
    tavo::LoadSettings(settings, store, window);
    QCOMPARE(QString::fromStdString(fieldText(settings, key)), reads);

    // Meanwhile the other viewer saves a value of its own.
    store.put(section, key, "9");
    // From here on the log holds only what the coming save writes.
    store.writes.clear();
    tavo::SaveSettings(settings, store, window);
    QCOMPARE(QString::fromStdString(*store.text(section, key)), QString("9"));
    // The text of 9 alone wouldn't prove that the save kept away from the value, so the log is
    // searched too. The equals sign in the prefix makes it match the whole name.
    for (const QString& write : store.writes)
        QVERIFY2(!write.startsWith(QString("%1/%2=").arg(section, name)), qPrintable(write));
    // Settings the store did not hold are written.
    QVERIFY(store.writes.contains("Config/askexit=1"));

    // A change of this session is written, over the other's.
    Settings changed = settings;
    // Each new value differs from the one the row loaded: 12 becomes 13, on becomes off, 300 or
    // 600 becomes 333. A value equal to the loaded one would count as unchanged and leave the
    // other viewer's 9 in place.
    if (key == "defstartupdir")
        changed.defstartupdir = "/other";
    if (key == "topicfontsize")
        changed.topicfontsize = 13;
    if (key == "doubleclickzoom")
        changed.doubleclickzoom = false;
    if (key == "height")
        window.h = 333;
    tavo::SaveSettings(changed, store, window);
    // The height was changed on the window and not in the settings, where fieldText() would still
    // find the loaded number, so it is spelled out here.
    QCOMPARE(QString::fromStdString(*store.text(section, key)),
        QString::fromStdString(key == "height" ? std::string("333") : fieldText(changed, key)));
}

// Only a normal window writes its four bounds, and it writes them first. The percentage and the
// state follow in all three rows, in the opposite order to the one in which they are read.
void SettingsTest::save_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("layoutWrites");

    // clang-format off
    QTest::newRow("normal") << 0
                            << QStringList{"Layout/height=450", "Layout/width=650", "Layout/left=-5",
                                   // clang-format on
                                   "Layout/top=30", "Layout/topicsheightperc=44", "Layout/windowstate=0" };
    // clang-format off
    QTest::newRow("minimised") << 1 << QStringList{"Layout/topicsheightperc=44", "Layout/windowstate=1"};
    QTest::newRow("maximised") << 2 << QStringList{"Layout/topicsheightperc=44", "Layout/windowstate=2"};
    // clang-format on
}

void SettingsTest::save()
{
    QFETCH(int, state);
    QFETCH(QStringList, layoutWrites);

    FakeWindow window;
    window.h = 450;
    window.w = 650;
    // A window may lie partly off the left edge, so a negative number has to be stored as it is.
    window.l = -5;
    window.t = 30;
    window.state = state;
    Settings settings;
    settings.windowstate = 0; // the window's state at saving counts, not the one loaded
    settings.topicsheightperc = 44;
    // Saved as 1 all the same: the value written doesn't depend on the field.
    settings.firsttime = false;
    settings.defstartupdir = "/lists";
    // Comma and quotes reach the store unchanged; quoting them for the file is the store's task
    // and not that of SaveSettings.
    settings.defstartuplist = "/lists/a,b \"c\".lst";
    settings.askexit = false;
    settings.doubleclickzoom = true;
    settings.dontuseindexfile = true;
    settings.topicfontsize = 14;
    settings.listcodepage = 1252;

    // The store is empty and nothing was loaded, so every setting counts as new and is written,
    // the ones still at their default included.
    FakeStore store;
    tavo::SaveSettings(settings, store, window);

    QStringList expected = layoutWrites;
    expected << "Config/firsttime=1"
             << "Config/defstartupdir=/lists"
             << "Config/defstartuplist=/lists/a,b \"c\".lst"
             << "Config/askexit=0"
             << "Config/showprintdialog=1"
             << "Config/singleclickview=1"
             << "Config/doubleclickzoom=1"
             << "Config/autofirsttopicload=1"
             << "Config/dontuseindexfile=1"
             << "Config/reloadlastopenlist=0"
             << "Config/topicformatting=1"
             << "Config/topicfontsize=14"
             << "Config/listcodepage=1252";
    QCOMPARE(store.writes, expected);
    // One sync for the whole save and not one per value.
    QCOMPARE(store.syncs, 1);
}

void SettingsTest::maximisedSaveKeepsEarlierBounds()
{
    FakeStore store;
    fill(store, { { "height", "500" }, { "width", "700" }, { "left", "11" }, { "top", "22" }, { "windowstate", "0" } });
    FakeWindow window;
    // The size of the maximised window. If it were saved, the 500 by 700 of the normal window
    // would be lost, and leaving the maximised state after the next start would have no bounds to
    // return to.
    window.h = 1000;
    window.w = 1900;
    window.l = 0;
    window.t = 0;
    window.state = 2;
    tavo::SaveSettings(Settings {}, store, window);

    QCOMPARE(store.text("Layout", "height"), std::optional<std::string>("500"));
    QCOMPARE(store.text("Layout", "width"), std::optional<std::string>("700"));
    QCOMPARE(store.text("Layout", "left"), std::optional<std::string>("11"));
    QCOMPARE(store.text("Layout", "top"), std::optional<std::string>("22"));
    QCOMPARE(store.text("Layout", "windowstate"), std::optional<std::string>("2"));

    // The next start applies the normal bounds, then maximises.
    FakeWindow next;
    Settings loaded;
    tavo::LoadSettings(loaded, store, next);
    QCOMPARE(next.applied, (QStringList { "height 500", "width 700", "left 11", "top 22", "state 2" }));
}

void SettingsTest::refusedWriteStopsSave_data()
{
    QTest::addColumn<QString>("refusedName");
    // The rows cover the first value written, the last one of the layout, the first one of the
    // configuration and two further on, so the save is stopped at different depths.
    for (const char* name : { "height", "windowstate", "firsttime", "defstartuplist", "topicfontsize" })
        QTest::newRow(name) << QString(name);
}

void SettingsTest::refusedWriteStopsSave()
{
    QFETCH(QString, refusedName);
    const std::string refused = refusedName.toStdString();

    FakeStore store;
    // The error must name this value, and nothing after it may be written.
    store.refused.insert(refused);
    FakeWindow window;
    try {
        tavo::SaveSettings(Settings {}, store, window);
        QFAIL("no error");
    } catch (const SettingsError& error) {
        QCOMPARE(QString(error.what()), QString("Failed to set data for '%1'").arg(refusedName));
    }

    // The save order of a normal window.
    const QStringList saveOrder { "Layout/height", "Layout/width", "Layout/left", "Layout/top", "Layout/topicsheightperc",
        "Layout/windowstate", "Config/firsttime", "Config/defstartupdir", "Config/defstartuplist", "Config/askexit",
        "Config/showprintdialog", "Config/singleclickview", "Config/doubleclickzoom", "Config/autofirsttopicload",
        "Config/dontuseindexfile", "Config/reloadlastopenlist", "Config/topicformatting", "Config/topicfontsize" };
    // Takes the names in front of the refused one. For height that is position 0 and so an empty
    // list; for windowstate it is the five layout values before it. A name missing from the list
    // would give -1, and mid() would then return the whole list, so each refused name has to be in
    // it.
    const QStringList expectedNames = saveOrder.mid(0, saveOrder.indexOf(QString("%1/%2").arg(sectionOf(refused), refusedName)));
    QStringList writtenNames;
    for (const QString& w : store.writes)
        writtenNames << w.section('=', 0, 0);
    QCOMPARE(writtenNames, expectedNames);
    // The store is synced even though the save failed, so the values accepted before the refusal
    // aren't left pending.
    QCOMPARE(store.syncs, 1);
}

void SettingsTest::saveThenLoadRestoresEverything()
{
    FakeStore first;
    fill(first, storedNonDefaults());
    FakeWindow window;
    Settings settings;
    tavo::LoadSettings(settings, first, window);
    window.state = 0; // back to normal so that the bounds are written too

    // A second, empty store, so that the save has to write every setting and the load depends on
    // nothing left over from the first.
    FakeStore store;
    tavo::SaveSettings(settings, store, window);
    FakeWindow next;
    Settings loaded;
    tavo::LoadSettings(loaded, store, next);

    auto expected = storedNonDefaults();
    // The two expected differences: the window was put back to normal before saving, and firsttime
    // is written as 1 although 0 was loaded.
    expected["windowstate"] = "0";
    expected["firsttime"] = "1";
    for (const Entry& e : kOrder)
        QCOMPARE(QString::fromStdString(fieldText(loaded, e.name)), QString::fromStdString(expected.at(e.name)));
}

// Runs without an application object, which these tests can do without as the store and the window
// are plain objects in memory.
QTEST_APPLESS_MAIN(SettingsTest)
#include "settings_test.moc"
