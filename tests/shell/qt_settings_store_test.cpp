/*
 * Runs QtSettingsStore against real ini files in a temporary folder and checks what reaches the
 * disk. Before a test runs, init() points XDG_CONFIG_HOME at a new folder, so a store made without
 * a path finds its file there. Most tests write the file's bytes by hand, open a store, pass it
 * through LoadSettings and SaveSettings, and then look at the bytes or copy the file elsewhere for
 * a second store to parse. The order matters: the file has to exist before the store opens it, and
 * a copy is taken only once the writing store has synced or gone out of scope.
 */
#include "shell/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using tavo::QtSettingsStore;
using tavo::Settings;
using tavo::WindowPlacement;

namespace {

// A window held in plain fields. Tests set the fields directly to play the user's resizing, while
// LoadSettings goes through the setters. A bound that the file doesn't hold leaves the starting
// number in place, which is how settingsThroughIniFile can expect a height of 408.
class Window : public WindowPlacement {
public:
    int h = 408, w = 608, l = 160, t = 93, state = 0;
    int height() const override { return h; }
    int width() const override { return w; }
    int left() const override { return l; }
    int top() const override { return t; }
    int windowState() const override { return state; }
    void setHeight(int v) override { h = v; }
    void setWidth(int v) override { w = v; }
    void setLeft(int v) override { l = v; }
    void setTop(int v) override { t = v; }
    void setWindowState(int v) override { state = v; }
};

// Builds the path the store has to arrive at by itself. createsStoreUnderConfigHome proves that
// the two agree; the other tests rely on it to plant a file where a store without a path will
// look, and to lay out copies under a second folder.
QString storePathUnder(const QString& configHome)
{
    return configHome + "/Merrowin/TAVO Viewer/1B.ini";
}

// Creates the folders above the file first, because QFile creates only the file itself. WriteOnly
// truncates, so a second call replaces the whole content, and opening a link writes the file it
// points to. The return type has to be void, as QVERIFY leaves the function with a bare return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that is missing or can't be opened gives the same empty array as an empty file, so a
// caller that cares about the difference has to test for existence itself.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. init() is a reserved name: it runs before every data row, not just
// once per test, so rows can't see each other's files.
class QtSettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createsStoreUnderConfigHome();
    void roundTrip_data();
    void roundTrip();
    void foreignTypes_data();
    void foreignTypes();
    void unwritableFileRefusesWrites();
    void settingsThroughIniFile();
    void badValueInIniFile_data();
    void badValueInIniFile();
    void damagedFileIsNeverWritten_data();
    void damagedFileIsNeverWritten();
    void byteOrderMarkIsNoDamage();
    void linkedFileIsWrittenThroughTheLink();
    void secondViewerKeepsItsValues();
    void whatQSettingsWritesIsNoDamage();
    void textThatIsNotUtf8_data();
    void textThatIsNotUtf8();

private:
    // Owns the current config folder. Replacing the pointer in init() deletes the previous folder
    // with its contents, and the new folder is created before the old one goes, so the two can't
    // share a path.
    std::unique_ptr<QTemporaryDir> home_;
};

void QtSettingsStoreTest::init()
{
    // A fresh folder per test: QSettings caches what it parsed per file.
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    // This has to come before any store is made or settingsFilePath() is called, since both take
    // the folder from the variable. Without it the tests would work on the settings of the user
    // who runs them.
    qputenv("XDG_CONFIG_HOME", home_->path().toUtf8());
}

void QtSettingsStoreTest::createsStoreUnderConfigHome()
{
    const QString expected = storePathUnder(home_->path());
    QCOMPARE(QtSettingsStore::settingsFilePath(), expected);
    // Checked between asking for the path and making the store, so it shows that
    // settingsFilePath() only computes a path and that the constructor is what creates the file.
    QVERIFY(!QFileInfo::exists(expected));

    QtSettingsStore store;
    QCOMPARE(store.filePath(), expected);
    QVERIFY(QFileInfo(expected).isFile());
    // A value that isn't there comes back as an empty optional, which is different from a stored
    // empty text.
    QVERIFY(!store.read("Layout", "height"));
    QVERIFY(!store.read("Config", "askexit"));
    // readFile() also returns nothing for a missing file, so this means "created empty" only
    // together with the isFile() check above.
    QVERIFY(readFile(expected).isEmpty());
}

// The texts are chosen for the characters that have a meaning in an ini file: commas separate list
// items, quotes group, a backslash escapes, a semicolon starts a comment and a leading @ marks a
// typed value. Blanks at the ends matter too, because a parser trims them unless the value is
// quoted.
void QtSettingsStoreTest::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain path") << "/home/user/lists/INTERRUP.LST";
    QTest::newRow("empty") << "";
    QTest::newRow("comma") << "a,b";
    QTest::newRow("commas and spaces") << " a , b ,c ";
    QTest::newRow("quotes") << "say \"hi\", then \"go\"";
    QTest::newRow("lone quote") << "\"";
    QTest::newRow("quoted whole") << "\"a,b\"";
    QTest::newRow("backslashes") << "C:\\LISTS\\INTERRUP.LST";
    QTest::newRow("trailing backslash") << "C:\\LISTS\\";
    QTest::newRow("non-ASCII") << QString::fromUtf8("/home/jürgen/Listen/Übersicht ß €.lst");
    QTest::newRow("leading and trailing spaces") << "  /my lists/  ";
    QTest::newRow("semicolon and equals") << "a;b=c";
    QTest::newRow("hash") << "#not a comment";
    QTest::newRow("at sign") << "@home";
    // Text that has the look of a typed value must return as the same text with isPlainString set,
    // not be decoded. The row after it asks the same for a byte array.
    QTest::newRow("looks like variant") << "@Variant(\\0\\0\\0\\x2)";
    QTest::newRow("looks like byte array") << "@ByteArray(abc)";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("number") << "100";
    QTest::newRow("comma at both ends") << ",/tmp/a,b,";
    QTest::newRow("backslash before quote") << "a\\\"b\\";
    QTest::newRow("blanks and tabs at both ends") << " \t/x\t ";
    QTest::newRow("newline") << "a\nb\r\nc";
    QTest::newRow("non-ASCII, comma and quotes") << QString::fromUtf8("/tmp/Été, \"ß\"/ünï");
}

void QtSettingsStoreTest::roundTrip()
{
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    {
        // The inner scope ends the store's life before the file is copied, so the copy holds
        // whatever sync() or the destructor writes.
        QtSettingsStore store;
        QVERIFY(store.write("Config", "defstartuplist", utf8));
        // A second value in another section shows that a difficult text doesn't spill over into
        // its neighbours.
        QVERIFY(store.write("Layout", "height", "500"));
        store.sync();
    }
    // Read the file afresh from another place, so that nothing cached by
    // QSettings stands in for parsing it.
    QTemporaryDir other;
    const QString copy = storePathUnder(other.path());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QVERIFY(QFile::copy(storePathUnder(home_->path()), copy));

    // A store given a path ignores the config folder, so this one reads only the copy.
    QtSettingsStore reread(copy);
    const auto value = reread.read("Config", "defstartuplist");
    QVERIFY(value);
    QVERIFY(value->isPlainString);
    QCOMPARE(QString::fromStdString(value->text), text);
    QCOMPARE(value->text, utf8);
    QCOMPARE(QString::fromStdString(reread.read("Layout", "height")->text), QString("500"));
    // What QSettings writes reads back whole: it never counts as damaged.
    QVERIFY2(!reread.damage(), qPrintable(reread.damage().value_or(QString())));

    const QByteArray file = readFile(copy);
    // The sections have to appear as ordinary bracketed headers, the form in which the
    // hand-written files of the other tests supply them.
    QVERIFY(file.contains("[Config]"));
    QVERIFY(file.contains("[Layout]"));
}

// The last column is compared only where plain is true; in the other rows its empty text is a
// filler and says nothing about what the store returns.
void QtSettingsStoreTest::foreignTypes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("text");

    QTest::newRow("variant int") << QByteArray("value=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)") << false << "";
    QTest::newRow("undecodable variant") << QByteArray("value=@Variant(garbage)") << false << "";
    QTest::newRow("byte array") << QByteArray("value=@ByteArray(abc)") << false << "";
    QTest::newRow("rect") << QByteArray("value=@Rect(1 2 3 4)") << false << "";
    // QSettings takes an unquoted comma as a separator, so a,b is a list of two items and not a
    // text. The quoted form in the next row is one text of three characters.
    QTest::newRow("bare comma list") << QByteArray("value=a,b") << false << "";
    QTest::newRow("quoted comma") << QByteArray("value=\"a,b\"") << true << "a,b";
    QTest::newRow("plain") << QByteArray("value=42") << true << "42";
    QTest::newRow("empty") << QByteArray("value=") << true << "";
    QTest::newRow("UTF-8") << QByteArray("value=/m\xc3\xbcll.lst") << true << QString::fromUtf8("/müll.lst");
}

// A value of another type has to be returned with isPlainString false instead of being reported as
// absent. LoadSettings depends on that difference: an absent value quietly takes its default, an
// unreadable one is reported.
void QtSettingsStoreTest::foreignTypes()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, plain);
    QFETCH(QString, text);

    writeFile(storePathUnder(home_->path()), "[Config]\n" + line + "\n");
    QtSettingsStore store;
    const auto value = store.read("Config", "value");
    QVERIFY(value);
    QCOMPARE(value->isPlainString, plain);
    if (plain)
        QCOMPARE(QString::fromStdString(value->text), text);
    // The key must match in both parts: another name in the same section and the same name in
    // another section are both absent.
    QVERIFY(!store.read("Config", "other"));
    QVERIFY(!store.read("Layout", "value"));
}

void QtSettingsStoreTest::unwritableFileRefusesWrites()
{
    // A folder where the file should be: no user, root included, can write it.
    QVERIFY(QDir().mkpath(storePathUnder(home_->path())));
    QtSettingsStore store;
    // The failure has to show in the result of write() itself, not only at a later sync, because
    // SaveSettings can name the value it failed on only if it learns of it at once.
    QVERIFY(!store.write("Layout", "height", "1"));

    Window window;
    try {
        // The window's state is 0, so the bounds are saved and height is the first value written.
        // It is therefore the one named in the error. QFAIL returns from the test and doesn't
        // throw, so it can't end up in the catch below.
        tavo::SaveSettings(Settings {}, store, window);
        QFAIL("no error");
    } catch (const tavo::SettingsError& error) {
        QCOMPARE(QString(error.what()), QString("Failed to set data for 'height'"));
    }
}

void QtSettingsStoreTest::settingsThroughIniFile()
{
    Settings saved;
    saved.defstartupdir = "/lists, old";
    saved.defstartuplist = "/lists, old/PORTS.LST";
    saved.askexit = false;
    saved.topicsheightperc = 55;
    Window window;
    window.h = 480;
    // State 2 is maximised, and the bounds of a maximised window aren't saved. That is why the
    // file must lack height=480 below while it does hold windowstate=2.
    window.state = 2;
    {
        QtSettingsStore store;
        tavo::SaveSettings(saved, store, window);
    }
    const QByteArray file = readFile(storePathUnder(home_->path()));
    QVERIFY(file.contains("topicsheightperc=55"));
    QVERIFY(file.contains("windowstate=2"));
    QVERIFY(!file.contains("height=480"));
    QVERIFY(file.contains("firsttime=1"));
    QVERIFY(file.contains("askexit=0"));

    QTemporaryDir other;
    const QString copy = storePathUnder(other.path());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QVERIFY(QFile::copy(storePathUnder(home_->path()), copy));
    QtSettingsStore store(copy);
    Settings loaded;
    Window next;
    tavo::LoadSettings(loaded, store, next);
    // The file has no height, so the new window keeps its own 408 and not the 480 of the window
    // that was saved.
    QCOMPARE(next.h, 408);
    QCOMPARE(next.state, 2);
    QCOMPARE(loaded.topicsheightperc, std::uint8_t(55));
    QCOMPARE(loaded.defstartupdir, saved.defstartupdir);
    QCOMPARE(loaded.defstartuplist, saved.defstartuplist);
    QCOMPARE(loaded.askexit, false);
    // Never set in this test: the default was written out and read back.
    QCOMPARE(loaded.showprintdialog, true);
}

// Each row gives one line that QSettings parses without trouble but as something other than a
// text, together with the setting that the error must name.
void QtSettingsStoreTest::badValueInIniFile_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("name");

    QTest::newRow("unquoted comma") << QByteArray("defstartupdir=/tmp/a,b") << "defstartupdir";
    QTest::newRow("rectangle") << QByteArray("singleclickview=@Rect(1 2 3 4)") << "singleclickview";
    QTest::newRow("byte array") << QByteArray("topicfontsize=@ByteArray(12)") << "topicfontsize";
}

// A value hand-edited into something the reader cannot take costs only that
// value: the others are read, and saving keeps it as it was.
void QtSettingsStoreTest::badValueInIniFile()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, name);

    // The row's line goes last. The good defstartupdir line is left out when the row brings its
    // own, but topicfontsize=12 stays in every row. In the byte array row that key stands twice,
    // and the later line counts, so the size is expected to be unreadable and not 12.
    const QString file = storePathUnder(home_->path());
    // clang-format off
    writeFile(file, "[Config]\n"
                    "firsttime=1\n"
                    "defstartuplist=/tmp/L.LST\n"
                    "askexit=0\n"
                    "showprintdialog=0\n"
                    "dontuseindexfile=1\n"
                    "topicfontsize=12\n"
                    + (name == "defstartupdir" ? QByteArray() : QByteArray("defstartupdir=/keep\n"))
                    + line + "\n");
    // clang-format on
    Settings settings;
    Window window;
    {
        QtSettingsStore store;
        try {
            tavo::LoadSettings(settings, store, window);
            QFAIL("no error");
        } catch (const tavo::SettingsError& error) {
            QCOMPARE(QString(error.what()), QString("Invalid data type for '%1'").arg(name));
        }
        // Supplies the expected value for whichever setting the row spoils; the rest must match
        // the file.
        const Settings defaults;
        QCOMPARE(settings.defstartupdir, name == "defstartupdir" ? defaults.defstartupdir : std::string("/keep"));
        QCOMPARE(settings.defstartuplist, std::string("/tmp/L.LST"));
        QCOMPARE(settings.askexit, false);
        // True in all rows: in two of them the file doesn't mention the setting, in the rectangle
        // row it can't be read, and the default covers both cases.
        QCOMPARE(settings.singleclickview, true);
        QCOMPARE(settings.showprintdialog, false);
        QCOMPARE(settings.dontuseindexfile, true);
        QCOMPARE(settings.topicfontsize, name == "topicfontsize" ? defaults.topicfontsize : 12);
        // Saves straight after the failed load, when the settings hold a default in place of the
        // bad value. That default must not reach the file.
        tavo::SaveSettings(settings, store, window);
    }

    // Read afresh: the bad value is still there, the others as they were.
    QTemporaryDir other;
    const QString copy = storePathUnder(other.path());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QVERIFY(QFile::copy(file, copy));
    QtSettingsStore reread(copy);
    // The spoiled value has to be present and still of its foreign type. A missing value, or a
    // plain text in its place, would mean that the save had replaced it.
    const auto bad = reread.read("Config", name.toStdString());
    QVERIFY(bad);
    QVERIFY(!bad->isPlainString);
    QCOMPARE(reread.read("Config", "askexit")->text, std::string("0"));
    QCOMPARE(reread.read("Config", "showprintdialog")->text, std::string("0"));
    QCOMPARE(reread.read("Config", "dontuseindexfile")->text, std::string("1"));
    // In the topicfontsize row this key is the spoiled one, so there is no 12 to expect.
    if (name != "topicfontsize")
        QCOMPARE(reread.read("Config", "topicfontsize")->text, std::string("12"));
}

void QtSettingsStoreTest::damagedFileIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("afterOpening"); // damaged while the viewer runs

    const QByteArray good = "[Config]\naskexit=0\n";
    QTest::newRow("section without its bracket") << QByteArray("[Layout\nheight=300\n") + good << 1 << false << false;
    QTest::newRow("two equals signs") << good + "[Layout]\nwidth=300=400\n" << 4 << false << false;
    QTest::newRow("CR LF lines, then a bare word") << QByteArray("[Config]\r\naskexit=0\r\nword\r\n") << 3 << false << false;
    QTest::newRow("unquoted semicolon") << good + "defstartupdir=/a;b\n" << 3 << false << false;
    QTest::newRow("not UTF-8") << good + "defstartupdir=/lists/LAT\xe9\n" << 3 << false << false;
    // The length is given because a literal turned into a byte array would otherwise end at the
    // NUL: 14 bytes up to the equals sign, then /, a, NUL, b and the line break make 19.
    QTest::newRow("NUL byte") << good + QByteArray("defstartupdir=/a\0b\n", 19) << 3 << false << false;
    // The file ends right after a backslash, so the last line announces a continuation that never
    // comes.
    QTest::newRow("last line continued") << good + "defstartupdir=/a\\" << 3 << false << false;
    QByteArray noise(2 * 1024 * 1024, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 32 bits, and the top byte of each state is used: the first is 16 *
    // 1664525 + 1013904223 = 1040536623, whose top byte is 62.
    quint32 seed = 16;
    for (char& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    // clang-format off
    QTest::newRow("2 MB of random bytes") << good + noise << 3 << false << false;
    QTest::newRow("a link to a file of other text")
        << QByteArray("Shopping list\n\nbread=2, milk\n") << 1 << true << false;
    // The store opens a good two-line file here; these bytes replace it between loading and
    // saving.
    QTest::newRow("damaged after opening") << good + "[Layout]\nword\n" << 4 << false << true;
    // clang-format on
}

// A settings file with lines the store cannot read is reported once, with
// its path and the line, reads what it can, and is never written: rewriting
// it would lose those lines.
void QtSettingsStoreTest::damagedFileIsNeverWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(bool, throughLink);
    QFETCH(bool, afterOpening);

    const QString file = storePathUnder(home_->path());
    QTemporaryDir elsewhere;
    // In the link row the bytes live in a file of another folder and the store's path is only a
    // link to it. In the other rows both names mean the same file.
    const QString target = throughLink ? elsewhere.filePath("notes.txt") : file;
    writeFile(target, afterOpening ? QByteArray("[Config]\naskexit=0\n") : bytes);
    // writeFile() has made the folder of the target only, and a link needs its own folder to
    // exist.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (throughLink)
        QVERIFY(QFile::link(target, file));

    Settings settings;
    Window window;
    {
        QtSettingsStore store;
        if (afterOpening) {
            // The file is still whole at this point, so nothing may be reported yet.
            QVERIFY(!store.damage());
        } else {
            const QString damage = store.damage().value_or(QString());
            // The message must name the path the store was opened by, even when that is a link to
            // another file.
            QVERIFY2(damage.contains(file), qPrintable(damage));
            QVERIFY2(damage.contains(QString("line %1.").arg(line)), qPrintable(damage));
            QVERIFY2(damage.contains("will not be written"), qPrintable(damage));
        }
        try {
            tavo::LoadSettings(settings, store, window);
        } catch (const tavo::SettingsError&) {
            // a value of another type among what did read
        }
        // Where the damaged bytes still hold this line, the value has to be read in spite of the
        // damage. The default is true, so false can only come from the file.
        if (bytes.contains("askexit=0"))
            QCOMPARE(settings.askexit, false);
        // Three values are changed so that the save has something to write. With nothing changed,
        // an untouched file would prove nothing.
        settings.askexit = !settings.askexit;
        settings.topicfontsize = 13;
        window.h = 222;
        if (afterOpening)
            writeFile(target, bytes);
        // Must return normally: for a damaged file the save leaves everything as it is without a
        // SettingsError, unlike the refused write in unwritableFileRefusesWrites. In the row
        // damaged after opening, the store can notice the damage only by looking at the file
        // again.
        tavo::SaveSettings(settings, store, window);
    }
    // Compared after the store is gone, so that a write from its destructor would show up as well.
    QCOMPARE(readFile(target), bytes);
    // Also catches a save that puts an ordinary file in place of the link.
    QCOMPARE(QFileInfo(file).isSymLink(), throughLink);
}

// Some editors start a UTF-8 file with a byte-order mark: it is no damage.
void QtSettingsStoreTest::byteOrderMarkIsNoDamage()
{
    const QString file = storePathUnder(home_->path());
    writeFile(file, "\xEF\xBB\xBF[Config]\naskexit=0\n");
    Settings settings;
    Window window;
    {
        QtSettingsStore store;
        QVERIFY(!store.damage());
        tavo::LoadSettings(settings, store, window);
        // Shows that the header right behind the mark was recognised. If the three bytes counted
        // as part of the line, [Config] would be lost and the setting would stay at its default of
        // true.
        QCOMPARE(settings.askexit, false);
        settings.topicfontsize = 13;
        tavo::SaveSettings(settings, store, window);
    }
    const QByteArray written = readFile(file);
    QVERIFY2(written.contains("topicfontsize=13"), written.constData());
    QVERIFY2(written.contains("askexit=0"), written.constData());
}

// People keep their settings in a folder of their own and link them.
void QtSettingsStoreTest::linkedFileIsWrittenThroughTheLink()
{
    const QString file = storePathUnder(home_->path());
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("tavo.ini");
    // The [Other] section belongs to none of the viewer's settings. It has to survive the save, so
    // the store must merge its values into the file and not write the file anew from its own.
    writeFile(target, "[Config]\naskexit=0\n[Other]\nmine=kept\n");
    QDir().mkpath(QFileInfo(file).absolutePath());
    QVERIFY(QFile::link(target, file));

    Settings settings;
    Window window;
    {
        QtSettingsStore store;
        QVERIFY(!store.damage());
        tavo::LoadSettings(settings, store, window);
        settings.topicfontsize = 13;
        tavo::SaveSettings(settings, store, window);
    }
    // Saving by renaming a new file over the old path would turn the link into an ordinary file
    // and leave the target stale. Both sides are checked: the link still points to the target, and
    // the target holds the new size.
    QVERIFY(QFileInfo(file).isSymLink());
    QCOMPARE(QFileInfo(file).symLinkTarget(), target);
    const QByteArray written = readFile(target);
    QVERIFY2(written.contains("topicfontsize=13"), written.constData());
    QVERIFY2(written.contains("askexit=0"), written.constData());
    QVERIFY2(written.contains("mine=kept"), written.constData());
}

// Two viewers at once: the one that exits last writes only what it changed
// into the file as the other left it.
void QtSettingsStoreTest::secondViewerKeepsItsValues()
{
    const QString file = storePathUnder(home_->path());
    writeFile(file, "[Config]\naskexit=1\ntopicfontsize=8\ndefstartupdir=/lists\n[Layout]\nheight=300\n");
    Settings settings;
    Window window;
    // This store lives on to the end of the test, so the copy made below sees the new values only
    // because SaveSettings has them on disk by the time it returns.
    QtSettingsStore store;
    tavo::LoadSettings(settings, store, window);
    QCOMPARE(window.h, 300);

    // The other viewer exits first, having changed two values.
    writeFile(file, "[Config]\naskexit=0\ntopicfontsize=12\ndefstartupdir=/lists\n[Layout]\nheight=300\n");
    // The one change of this session. The settings still hold askexit=1 and size 8 from the first
    // file; writing those would undo the other viewer's 0 and 12.
    settings.defstartupdir = "/mine";
    tavo::SaveSettings(settings, store, window);

    QTemporaryDir other;
    const QString copy = storePathUnder(other.path());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QVERIFY(QFile::copy(file, copy));
    QtSettingsStore reread(copy);
    QCOMPARE(reread.read("Config", "askexit")->text, std::string("0"));
    QCOMPARE(reread.read("Config", "topicfontsize")->text, std::string("12"));
    QCOMPARE(reread.read("Config", "defstartupdir")->text, std::string("/mine"));
    QCOMPARE(reread.read("Layout", "height")->text, std::string("300"));
    // Neither version of the file held this setting, so the save adds it with its default.
    QCOMPARE(reread.read("Config", "showprintdialog")->text, std::string("1"));
}

// Values of other types and keys of any name, as QSettings writes them
// (a window's saved state, a list of earlier searches), never count as
// lines that do not read.
void QtSettingsStoreTest::whatQSettingsWritesIsNoDamage()
{
    // QSettings writes the file itself here, and its scope ends before the store opens the path,
    // since the destructor is what brings the values to disk.
    const QString file = storePathUnder(home_->path());
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QSettings ini(file, QSettings::IniFormat);
        QByteArray everyByte;
        for (int i = 0; i < 256; ++i)
            everyByte += char(i);
        ini.setValue("Dock/state", everyByte);
        ini.setValue("Dock/geometry", QRect(1, 2, 3, 4));
        // The items carry each character that would be syntax if it stood unescaped: equals sign,
        // semicolon, comma, quote and backslash, plus outer blanks and an empty item.
        ini.setValue("Find/history", QStringList { "a=b", "c;d", "e,f", "\"q\"", "x\\y", " sp ", "" });
        ini.setValue("Find/one", QStringList { "only=1" });
        // A text that really ends in a backslash. QSettings escapes it, so it must not be taken
        // for the broken continuation of the "last line continued" row.
        ini.setValue("Recent/1", QString("/a=b;c\\"));
        // QSettings percent-encodes such characters in a key, so the line still has one equals
        // sign between key and value.
        ini.setValue("Keys/a=b;c [d]", QString("v"));
        ini.setValue("Keys/number", 5);
        ini.setValue("Keys/switch", true);
        ini.setValue("Keys/text", QString::fromUtf8("line\nnext\ttab \xc3\xa9"));
    }
    QtSettingsStore store;
    QVERIFY2(!store.damage(), qPrintable(store.damage().value_or(QString()) + "\n" + readFile(file)));
}

void QtSettingsStoreTest::textThatIsNotUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("Latin-1 name") << QByteArray("/lists/LAT\xe9.LST");
    // The literal is split because a hex escape takes all the hex digits that follow: \x80b would
    // be one escape and not the byte 0x80 followed by the letter b.
    QTest::newRow("lone continuation byte") << QByteArray("/a\x80" "b");
    QTest::newRow("control bytes too") << QByteArray("/a\x01\xff");
    // clang-format on
}

// A list's name in the file system's bytes comes back as the same bytes,
// and the file stays UTF-8 text that reads whole.
void QtSettingsStoreTest::textThatIsNotUtf8()
{
    QFETCH(QByteArray, bytes);
    {
        QtSettingsStore store;
        // The text is handed over as raw bytes that aren't valid UTF-8. The store has to encode
        // them on writing and undo that on reading, as the file must be valid UTF-8 and yet give
        // the same bytes back.
        QVERIFY(store.write("Config", "defstartuplist", bytes.toStdString()));
        store.sync();
    }
    const QString file = storePathUnder(home_->path());
    QVERIFY(QByteArrayView(readFile(file)).isValidUtf8());
    QTemporaryDir other;
    const QString copy = storePathUnder(other.path());
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QVERIFY(QFile::copy(file, copy));
    QtSettingsStore reread(copy);
    QVERIFY(!reread.damage());
    const auto value = reread.read("Config", "defstartuplist");
    QVERIFY(value);
    QVERIFY(value->isPlainString);
    // Compared as bytes, because turning the text into a QString would replace the invalid bytes
    // and hide a difference.
    QCOMPARE(QByteArray::fromStdString(value->text), bytes);
}

// Gives the tests a QCoreApplication without a GUI. The moc file has to be included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(QtSettingsStoreTest)
#include "qt_settings_store_test.moc"
