// The files that make the programs part of the desktop and the shell: the
// desktop entry, the lists' file type, the manual pages and the completion
// of tavolist, as the platform's own tools read them, and where they install.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build passes both folders in as string macros, so the tests find the sources and the built
// programs whatever the working directory is. These two constants must stay above kDesktopEntry
// and kMetainfo, which are built from kSource while the program starts: within one file such
// objects are initialised in the order they are written.
const QString kSource = QStringLiteral(TAVO_SOURCE_DIR);
const QString kBuild = QStringLiteral(TAVO_BINARY_DIR);

// What came of one program run. The -1 stays in exitCode when the program did not start, crashed
// or took too long, so a test that compares with 0 catches these cases together with an ordinary
// failure.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and collects both of its streams apart. The arguments go over as a
// list with no shell between, so a path with spaces needs no quoting.
Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // waitForFinished is false when the program could not be started as well as after the 60
    // seconds. The exit status is asked too, because the exit code means nothing after a crash.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    // The streams are read in either case, so what a failing program managed to say can still be
    // shown in the test's message.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Gives the full path of a tool in PATH, or an empty string when it is not there. Callers turn the
// empty string into QSKIP, so a machine without the tool skips the check and does not fail it.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// A file that cannot be opened reads as empty. A check that some text is present then fails, but a
// check that some text is absent passes, so pair the second kind with one of the first.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kDesktopEntry = kSource + "/resources/com.merrowin.TavoViewer.desktop";
const QString kMetainfo = kSource + "/resources/com.merrowin.TavoViewer.metainfo.xml";

// The value of `key` in the [Desktop Entry] group.
QString desktopValue(const QString& key)
{
    // The first matching line wins, and group headings are not looked at. The '=' belongs to the
    // match, so a key is not mistaken for a longer one that begins alike. With the key "Exec", the
    // line "Exec=tavoviewer %f" loses its first 4 + 1 bytes and gives "tavoviewer %f".
    for (const QByteArray& line : readAll(kDesktopEntry).split('\n'))
        if (line.startsWith(key.toUtf8() + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data fills the table for the slot of the same name without it. Several slots start programs
// from the build folder or install from it, so the build has to be complete before this test runs.
class DesktopFilesTest : public QObject {
    Q_OBJECT

private slots:
    void desktopEntryValidates();
    void desktopEntryOpensAList_data();
    void desktopEntryOpensAList();
    void metainfoValidates();
    void metadataAgreesWithTheLicence();
    void fileTypeTakesLists();
    void fileTypeByContents_data();
    void fileTypeByContents();
    void manPagesFormatCleanly_data();
    void manPagesFormatCleanly();
    void manPageNamesEveryOption();
    void completion_data();
    void completion();
    void installedWhereTheDesktopLooks();
    void installedManPageNamesThePrefix();
};

void DesktopFilesTest::desktopEntryValidates()
{
    // The tool is looked up first, so that its absence ends the test as skipped before anything is
    // compared.
    const QString validate = tool("desktop-file-validate");
    if (validate.isEmpty())
        QSKIP("desktop-file-validate is not installed (Debian desktop-file-utils)");
    const Run result = run(validate, { kDesktopEntry });
    // Silence is asked for besides exit code 0, since the validator can print warnings or hints
    // about an entry that it still accepts.
    QVERIFY2(result.exitCode == 0 && result.out.isEmpty() && result.err.isEmpty(), result.out + result.err);
}

void DesktopFilesTest::desktopEntryOpensAList_data()
{
    // Each row names a key of the desktop entry and the exact value it must have.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("one file to open") << "Exec" << "tavoviewer %f";
    // The semicolon is part of the value: lists in a desktop entry end each item with one. The
    // comparison is exact, so a second type added to the entry has to be added here as well.
    QTest::newRow("the lists' type") << "MimeType" << "text/x-interrupt-list;";
    QTest::newRow("what it is") << "GenericName" << "Interrupt List Viewer";
    QTest::newRow("no terminal") << "Terminal" << "false";
    // clang-format on
}

void DesktopFilesTest::desktopEntryOpensAList()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(desktopValue(key), value);
    // Keywords is a list too, so it is split and searched for a whole item. A keyword that merely
    // contains "interrupt" would not do.
    QVERIFY(desktopValue("Keywords").split(';').contains("interrupt"));
}

// The licence file, the metainfo, the about box's version table and the
// package's copyright name one holder and one licence.
void DesktopFilesTest::metadataAgreesWithTheLicence()
{
    const QByteArray licence = readAll(kSource + "/LICENSE");
    QVERIFY(licence.contains("\nCopyright (C) 2026 Merrowin\n"));
    // No licence is granted: the metainfo says so in SPDX's terms.
    QVERIFY(licence.contains("All rights reserved"));
    const QByteArray metainfo = readAll(kMetainfo);
    QVERIFY(metainfo.contains("<project_license>LicenseRef-proprietary</project_license>"));
    QVERIFY(metainfo.contains("<developer_name>Merrowin</developer_name>"));
    // What the about box shows, as tavolist prints it from the same table.
    const Run version = run(kBuild + "/bin/tavolist", { "--version" });
    // The exit code is compared before the text, so a program that did not run shows up as that
    // and not as a wrong notice.
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.out.contains("\nCopyright (C) 2026 Merrowin\n"), version.out);
    // No address, web or mail, that might belong to someone else.
    for (const QByteArray& text : { licence, metainfo, version.out }) {
        QVERIFY(!text.contains("http://") && !text.contains("https://") && !text.contains("www."));
        // Splitting at spaces serves the message: a failure prints the word with the '@' in it
        // rather than the whole text.
        for (const QByteArray& word : text.split(' '))
            QVERIFY2(!word.contains('@'), word);
    }
}

void DesktopFilesTest::fileTypeTakesLists()
{
    const QString update = tool("update-mime-database");
    if (update.isEmpty())
        QSKIP("update-mime-database is not installed (Debian shared-mime-info)");
    // The database is made in a temporary folder, so neither the user's nor the system's file
    // types are touched.
    QTemporaryDir mime;
    // update-mime-database is given the folder above "packages". It reads the XML files in there
    // and writes its results, such as types, magic and subclasses, beside it.
    QVERIFY(QDir().mkpath(mime.filePath("packages")));
    QVERIFY(QFile::copy(kSource + "/resources/tavoviewer-mime.xml", mime.filePath("packages/tavoviewer.xml")));
    const Run result = run(update, { mime.path() });
    QVERIFY2(result.exitCode == 0, result.err);
    // Known by its contents alone: a glob that is the only one to match a
    // name decides without the contents, so .lst is claimed by no glob.
    QVERIFY(readAll(mime.filePath("types")).contains("text/x-interrupt-list\n"));
    // The magic file holds the rules for contents, so finding the type in it shows that the XML
    // gives at least one such rule.
    QVERIFY(readAll(mime.filePath("magic")).contains("text/x-interrupt-list"));
    QVERIFY(!readAll(mime.filePath("globs2")).contains("text/x-interrupt-list"));
    // Being a subclass of text/plain lets programs that open plain text accept a list as well.
    QVERIFY(readAll(mime.filePath("subclasses")).contains("text/x-interrupt-list text/plain"));
}

void DesktopFilesTest::metainfoValidates()
{
    // These comparisons need no tool, so they stand before the skip and run on every machine.
    const QByteArray metainfo = readAll(kMetainfo);
    // The software centre finds the desktop entry by the id.
    QVERIFY(metainfo.contains("<id>com.merrowin.TavoViewer</id>"));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">com.merrowin.TavoViewer.desktop</launchable>"));
    // The expected icon is read from the desktop entry and not written out here, so the two files
    // cannot come to name different icons unnoticed.
    QVERIFY(metainfo.contains("<icon type=\"stock\">" + desktopValue("Icon").toUtf8() + "</icon>"));
    const QString appstream = tool("appstreamcli");
    if (appstream.isEmpty())
        QSKIP("appstreamcli is not installed (Debian appstream)");
    // Without --no-net the validator may try to reach addresses named in the metainfo, and the
    // result would depend on the network. --no-color keeps escape codes out of the lines that are
    // searched below for "W:" and "E:" at their start.
    const Run result = run(appstream, { "validate", "--no-net", "--no-color", kMetainfo });
    QVERIFY2(result.exitCode == 0, result.out + result.err);
    // Infos and pedantic hints pass; no warning or error.
    for (const QByteArray& line : (result.out + result.err).split('\n'))
        QVERIFY2(!line.startsWith("W:") && !line.startsWith("E:"), line);
}

void DesktopFilesTest::fileTypeByContents_data()
{
    // Each row gives a file name, the bytes written to that file and the type gio must report for
    // it. Names and contents are varied separately, to show which of the two decides.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("type");

    // The separator comes after some lines of introduction here, and the lines end in CR LF. The
    // row "part2" has the other form, with the separator as the very first line and plain LF
    // endings.
    const QByteArray list = "Sample list\r\nWritten by hand.\r\n\r\n--------B-1000--------\r\nINT 10 - VIDEO\r\n";
    // clang-format off
    QTest::newRow("a list by its name") << "INTERRUP.LST" << list << "text/x-interrupt-list";
    QTest::newRow("a list without its name") << "interrupts" << list << "text/x-interrupt-list";
    QTest::newRow("a list starting with its separator") << "part2" << QByteArray("--------D-21----\nINT 21 - DOS\n")
                                                       << "text/x-interrupt-list";
    QTest::newRow("a text without a separator") << "notes" << QByteArray("Line  Addr  Code\n   1  0000  B8 00 4C\n")
                                               << "text/plain";
    // clang-format on
    // A compiler's listing is not a list for its name alone.
    // clang-format off
    QTest::newRow("a listing no type claims") << "PROG.LST" << QByteArray("Line  Addr  Code\n   1  0000  B8 00 4C\n")
                                              << "text/plain";
    // The same extension as "prog.lst" below, but with a list's contents and no glob that claims
    // the name. The contents decide, so the type is that of the lists.
    QTest::newRow("a list in lower case") << "memory.lst" << list << "text/x-interrupt-list";
    // clang-format on
    // A type that claims .lst by its glob has the listing.
    // clang-format off
    QTest::newRow("a listing another type claims") << "prog.lst" << QByteArray("Line  Addr  Code\n   1  0000  B8 00 4C\n")
                                                   << "text/x-listing-of-another";
    // clang-format on
}

void DesktopFilesTest::fileTypeByContents()
{
    // Each row builds a database of its own from scratch, writes the file beside it and asks gio
    // for the type. Nothing is carried over from one row to the next.
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, type);
    const QString update = tool("update-mime-database");
    const QString gio = tool("gio");
    if (update.isEmpty() || gio.isEmpty())
        QSKIP("update-mime-database or gio is not installed (Debian shared-mime-info, libglib2.0-bin)");
    QTemporaryDir data;
    QVERIFY(QDir().mkpath(data.filePath("mime/packages")));
    QVERIFY(QFile::copy(kSource + "/resources/tavoviewer-mime.xml", data.filePath("mime/packages/tavoviewer.xml")));
    // A second package plays the part of another program that claims *.lst by name. It is written
    // for every row and, except for "prog.lst", deleted again before the database is built.
    QFile other(data.filePath("mime/packages/other.xml"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                "<mime-type type=\"text/x-listing-of-another\"><sub-class-of type=\"text/plain\"/>"
                "<glob pattern=\"*.lst\"/></mime-type>\n</mime-info>\n");
    other.close();
    // Only text/x-listing-of-another claims .lst, in a row of its own.
    if (name != "prog.lst")
        QVERIFY(QFile::remove(other.fileName()));
    // This has to come after the removal above. The tool takes in whatever packages it finds, and
    // gio later reads the generated files, not the XML.
    const Run updated = run(update, { data.filePath("mime") });
    QVERIFY2(updated.exitCode == 0, updated.err);

    // The file bears the row's name, because gio looks at the name as well as the contents.
    QFile file(data.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The temporary folder comes first in the search path, and /usr/share stays behind it for the
    // types the system already knows.
    env.insert("XDG_DATA_DIRS", data.path() + ":/usr/share");
    // This folder is never created. It takes the place of the user's own data folder, whose
    // private types could otherwise change the answer.
    env.insert("XDG_DATA_HOME", data.filePath("home"));
    process.setProcessEnvironment(env);
    process.start(gio, { "info", "-a", "standard::content-type", file.fileName() });
    // The process is handled here and not by run(), which has no way to set the environment.
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    // The line break after the type makes the comparison end there: "text/plain" would not be
    // satisfied by a longer type that begins with it.
    QVERIFY2(out.contains("standard::content-type: " + type.toUtf8() + "\n"), out + process.readAllStandardError());
}

void DesktopFilesTest::manPagesFormatCleanly_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("tavoviewer") << "tavoviewer.1";
    QTest::newRow("tavolist") << "tavolist.1";
}

// The pages are read from the build folder and not from the sources, since the build writes the
// version into them.
void DesktopFilesTest::manPagesFormatCleanly()
{
    QFETCH(QString, page);
    const QString groff = tool("groff");
    if (groff.isEmpty())
        QSKIP("groff is not installed (Debian groff-base)");
    const QString path = kBuild + "/man/" + page;
    QVERIFY2(!readAll(path).contains("@TAVO_VERSION@"), "the build fills in the version");
    // -ww: every warning; -z: no output, only the diagnostics.
    const Run result = run(groff, { "-man", "-ww", "-z", path });
    // groff can print a warning and still exit with 0, so its error stream has to be empty too.
    QVERIFY2(result.exitCode == 0 && result.err.isEmpty(), result.err);
    // The second run renders the page as text. The options after -P go to the terminal driver and
    // turn off colour escapes and overstriking, because a bold heading could otherwise arrive as
    // each letter, a backspace and the letter again, and "NAME" would not be found.
    const Run text = run(groff, { "-man", "-Tascii", "-P-cbou", path });
    QVERIFY(text.out.contains("NAME"));
    QVERIFY(text.out.contains("EXIT STATUS"));
}

void DesktopFilesTest::manPageNamesEveryOption()
{
    // What --help lists, the manual page describes.
    const Run help = run(kBuild + "/bin/tavoviewer", { "--help" });
    QCOMPARE(help.exitCode, 0);
    // Manual pages write the hyphens of options as "\-" so that they print as plain minus signs.
    // Undoing this turns "\-\-help" into "--help", the spelling used in the help text.
    const QByteArray page = readAll(kBuild + "/man/tavoviewer.1").replace("\\-", "-");
    // Takes the name of a long option and stops at the first other character, so "--format=json"
    // would give "--format". A bare "--" does not match, as a letter has to follow.
    const QRegularExpression option("--[a-z][a-z-]*");
    int options = 0;
    for (const auto& match : option.globalMatch(QString::fromUtf8(help.out))) {
        ++options;
        QVERIFY2(page.contains(match.captured().toUtf8()), qPrintable(match.captured()));
    }
    // Keeps the loop from passing without having compared anything, should the help text come out
    // empty or in another form. Matches are counted, so an option that is mentioned twice counts
    // twice.
    QVERIFY(options >= 6);

    // The same comparison for tavolist, with its own help text and its own page.
    const Run listHelp = run(kBuild + "/bin/tavolist", { "--help" });
    QCOMPARE(listHelp.exitCode, 0);
    const QByteArray listPage = readAll(kBuild + "/man/tavolist.1").replace("\\-", "-");
    for (const auto& match : option.globalMatch(QString::fromUtf8(listHelp.out)))
        QVERIFY2(listPage.contains(match.captured().toUtf8()), qPrintable(match.captured()));
}

void DesktopFilesTest::completion_data()
{
    // The words are what stands after "tavolist" on the command line, and the last of them is the
    // one being completed. An empty last word means that the cursor stands after a space. "@" is
    // replaced by the temporary folder in the words and in the replies.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("replies");

    // clang-format off
    QTest::newRow("commands") << QStringList{ "" } << QStringList{ "index", "topics", "show", "find", "resolve", "links", "grep", "bookmarks", "--version", "--help" };
    // A word already begun narrows the commands: of those offered for an empty word, "topics" is
    // the one that starts with "to".
    QTest::newRow("a command begun") << QStringList{ "to" } << QStringList{ "topics" };
    QTest::newRow("options of index") << QStringList{ "index", "--" } << QStringList{ "--rebuild", "--no-index" };
    QTest::newRow("options of find") << QStringList{ "find", "--" } << QStringList{ "--case", "--words", "--format", "--codepage" };
    QTest::newRow("formats") << QStringList{ "topics", "--format", "" } << QStringList{ "text", "json" };
    QTest::newRow("options of grep") << QStringList{ "grep", "--" } << QStringList{ "--case", "--words", "--regex", "--folder", "--count", "--raw", "--format", "--codepage" };
    // The extension counts in any case, and a folder is offered because lists may lie in it. The
    // fourth file in the folder, readme.txt, must not appear.
    QTest::newRow("lists in any case and folders") << QStringList{ "index", "@/" }
                                                   << QStringList{ "@/INTERRUP.LST", "@/PORTS2.Lst", "@/ports.lst", "@/sub" };
    // "B" is the value of --category and must not be taken for the list, so the next word is still
    // completed as a file. The beginning of the name is matched by case: "P" finds PORTS2.Lst but
    // not ports.lst.
    QTest::newRow("after a category the list") << QStringList{ "topics", "--category", "B", "@/P" }
                                               << QStringList{ "@/PORTS2.Lst" };
    // Once the list is given, the next word is a topic, for which no file may be offered.
    QTest::newRow("no list after the list") << QStringList{ "show", "@/INTERRUP.LST", "" } << QStringList{};
    QTest::newRow("no value for a category") << QStringList{ "topics", "--category", "" } << QStringList{};
    QTest::newRow("options of resolve") << QStringList{ "resolve", "--" } << QStringList{ "--from" };
    QTest::newRow("options of bookmarks") << QStringList{ "bookmarks", "--" } << QStringList{ "--settings", "--codepage" };
    QTest::newRow("no file for a topic to resolve from") << QStringList{ "resolve", "--from", "" } << QStringList{};
    // "214C" belongs to --from, so the word after it is the first free one and gets lists.
    QTest::newRow("after the topic the list") << QStringList{ "resolve", "--from", "214C", "@/P" }
                                              << QStringList{ "@/PORTS2.Lst" };
    // clang-format on
}

void DesktopFilesTest::completion()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, replies);
    QTemporaryDir dir;
    // Opening a file for writing creates it, and an empty one is enough, because completion goes
    // by names. The three lists differ in the case of their extensions.
    for (const char* name : { "INTERRUP.LST", "ports.lst", "PORTS2.Lst", "readme.txt" }) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir().mkpath(dir.filePath("sub")));

    QStringList quoted;
    // The loop works on copies, since replace changes the word itself. Within single quotes bash
    // expands nothing, and an empty word becomes '' and so still counts as an element of the
    // array.
    for (QString word : QStringList { "tavolist" } + words)
        quoted << "'" + word.replace("@", dir.path()) + "'";
    // Plays the part of the interactive shell: it sets the variables bash would set for a
    // completion function, calls the function and prints the replies one to a line. For the words
    // "index" and "--" the array has three elements with "tavolist", so COMP_CWORD is 2 and points
    // at "--".
    const QString script = "source '" + kSource + "/resources/completion/tavolist.bash'\n" + "COMP_WORDS=(" + quoted.join(' ')
        + ")\n" + "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n" + "_tavolist\n" + "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
    const Run result = run("bash", { "--norc", "-c", script });
    QCOMPARE(result.exitCode, 0);
    // With no replies printf still prints one empty line. Skipping empty parts makes that an empty
    // list, as the rows without replies expect.
    QStringList got = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    QStringList expected;
    for (QString reply : replies)
        expected << reply.replace("@", dir.path());
    // Both sides are sorted because the order of the replies is not part of what is tested. Folder
    // contents may come in any order.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
}

void DesktopFilesTest::installedWhereTheDesktopLooks()
{
    // The install goes to a temporary prefix, which needs no special rights and disappears with
    // the test.
    QTemporaryDir prefix;
    const Run result = run(QStringLiteral(TAVO_CMAKE), { "--install", kBuild, "--prefix", prefix.path() });
    QVERIFY2(result.exitCode == 0, result.err);
    // The paths are relative to the prefix, and a missing one is printed by name as the message of
    // the failure.
    for (const char* file : { "bin/tavoviewer", "bin/tavolist", "share/applications/com.merrowin.TavoViewer.desktop",
             "share/metainfo/com.merrowin.TavoViewer.metainfo.xml", "share/doc/tavoviewer/copyright",
             "share/mime/packages/tavoviewer.xml", "share/man/man1/tavoviewer.1.gz", "share/man/man1/tavolist.1.gz",
             "share/doc/tavoviewer/changelog.gz", "share/bash-completion/completions/tavolist", "share/tavoviewer/TAVOVIEW.HLP",
             "share/icons/hicolor/scalable/apps/tavoviewer.svg" })
        QVERIFY2(QFileInfo::exists(prefix.filePath(file)), file);
    // Pictures for the sizes a desktop asks for before it scales one.
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        // arg() replaces every %1, so size 16 gives "16x16/apps".
        const QString png = prefix.filePath(QString("share/icons/hicolor/%1x%1/apps/tavoviewer.png").arg(size));
        // The reader opens the picture itself, so a file that has the right name but is damaged or
        // of another size fails too. A size added to the loop needs its own installed picture.
        const QImageReader reader(png);
        QVERIFY2(reader.canRead() && reader.format() == "png", qPrintable(png));
        QCOMPARE(reader.size(), QSize(size, size));
    }
    // The file type is known to the prefix's database at once.
    if (!tool("update-mime-database").isEmpty())
        QVERIFY(readAll(prefix.filePath("share/mime/types")).contains("text/x-interrupt-list\n"));
}

void DesktopFilesTest::installedManPageNamesThePrefix()
{
    // Installs anew into a prefix of its own, because the page is to name the folder given at
    // install time, which differs on every run.
    QTemporaryDir prefix;
    const Run result = run(QStringLiteral(TAVO_CMAKE), { "--install", kBuild, "--prefix", prefix.path() });
    QVERIFY2(result.exitCode == 0, result.err);
    // With -c the unpacked page goes to the output, where run() collects it, and the installed
    // file stays as it is.
    const Run unpacked = run("gzip", { "-dc", prefix.filePath("share/man/man1/tavoviewer.1.gz") });
    QCOMPARE(unpacked.exitCode, 0);
    const QByteArray page = unpacked.out;
    // ".I" sets the rest of its line in italics. The path has to be the whole argument, ending
    // with the line, and must begin with this test's temporary prefix.
    QVERIFY2(page.contains("\n.I " + prefix.path().toUtf8() + "/share/tavoviewer/TAVOVIEW.HLP\n"), page);
    QVERIFY(!page.contains("<prefix>"));
    // Searching for the common beginning finds any placeholder of this form that was left
    // unfilled, not just that of the version.
    QVERIFY(!page.contains("@TAVO_"));
}

// This main creates a core application without a window system, so the test also runs where there
// is no display.
QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "desktop_files_test.moc"
