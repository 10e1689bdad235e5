/*
 * Feeds whole command lines through normaliseCommandLine and single paths through absolutePath,
 * and compares the results with tables. The first brings older switch spellings to the double-dash
 * form and decides whether a word with a leading slash is a switch or a path. For that it asks a
 * function supplied by the caller whether the path exists, so the tests need no real files. It
 * stops at the first switch it does not know and reports that word.
 */
#include "shell/command_line.h"

#include <QTest>

#include <set>

using tavo::CommandLineWords;
using tavo::normaliseCommandLine;

namespace {

// The tables hold QStringList, which Qt Test can print when a comparison fails, while the tested
// code takes standard strings. This and fromBytes convert between the two as UTF-8.
std::vector<std::string> toBytes(const QStringList& words)
{
    std::vector<std::string> out;
    for (const QString& w : words)
        out.push_back(w.toStdString());
    return out;
}

QStringList fromBytes(const std::vector<std::string>& words)
{
    QStringList out;
    for (const std::string& w : words)
        out << QString::fromStdString(w);
    return out;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void absolutePath_data();
    void absolutePath();
};

void CommandLineTest::normalise_data()
{
    // An empty "unknown" means that the whole line was accepted.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("unknown");

    // clang-format off
    QTest::newRow("none") << QStringList{} << QStringList{} << QString();
    // A single dash or a slash introduces the old switches, and case does not matter. Repeated
    // switches are passed on as often as they were given.
    QTest::newRow("old spellings") << QStringList{"-NOINDEX", "/noregistry", "-NoIndex", "/NoRegistry"}
                                   << QStringList{"--noindex", "--noregistry", "--noindex", "--noregistry"} << QString();
    QTest::newRow("long options pass") << QStringList{"--help", "-v", "--no-index"}
                                       << QStringList{"--help", "-v", "--no-index"} << QString();
    QTest::newRow("existing folder is a path") << QStringList{"/tmp"} << QStringList{"/tmp"} << QString();
    // An existing path wins over a switch of the same spelling, but only in the form with a slash:
    // "-NOREGISTRY" is still the switch.
    QTest::newRow("an existing path spelled as a switch") << QStringList{"/NOREGISTRY", "-NOREGISTRY"}
                                                          << QStringList{"/NOREGISTRY", "--noregistry"} << QString();
    // A second slash marks a word as a path even if nothing exists there, so that the missing file
    // can be reported as such. A dot does the same in the next row.
    QTest::newRow("missing path with a folder") << QStringList{"/a/b.lst"} << QStringList{"/a/b.lst"} << QString();
    QTest::newRow("missing path with a dot") << QStringList{"/b.lst"} << QStringList{"/b.lst"} << QString();
    // Work stops at "/bogus". The word before it is kept, and "-NOREGISTRY" after it does not
    // reach the result.
    QTest::newRow("slash word that is no path") << QStringList{"-NOINDEX", "/bogus", "-NOREGISTRY"}
                                                << QStringList{"--noindex"} << QString("/bogus");
    QTest::newRow("dash alone") << QStringList{"-", "x"} << QStringList{} << QString("-");
    // Everything after "--" is left as it is, including words that would otherwise be switches or
    // errors.
    QTest::newRow("after double dash only words") << QStringList{"--", "/bogus", "-NOINDEX"}
                                                  << QStringList{"--", "/bogus", "-NOINDEX"} << QString();
    QTest::newRow("empty words dropped") << QStringList{"", "LIST", ""} << QStringList{"LIST"} << QString();
    // clang-format on
}

void CommandLineTest::normalise()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, words);
    QFETCH(QString, unknown);

    // Only these exist.
    const std::set<std::string> existing { "/tmp", "/NOREGISTRY" };
    const CommandLineWords out = normaliseCommandLine(toBytes(arguments),
        [&](const std::string& word) { return existing.count(word) > 0; });
    QCOMPARE(fromBytes(out.words), words);
    // The flag and the word have to agree: the flag is set exactly in the rows that name an
    // unknown word.
    QCOMPARE(out.unknownSwitch, !unknown.isEmpty());
    QCOMPARE(QString::fromStdString(out.unknownWord), unknown);
}

void CommandLineTest::absolutePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("workingDirectory");
    QTest::addColumn<QString>("absolute");

    // clang-format off
    QTest::newRow("relative") << "LISTS/INTERRUP.LST" << "/home/me" << "/home/me/LISTS/INTERRUP.LST";
    // A working directory that ends in a slash gets no second one, so "/" and "A.LST" give
    // "/A.LST" and not "//A.LST".
    QTest::newRow("folder ends in slash") << "A.LST" << "/" << "/A.LST";
    QTest::newRow("absolute kept") << "/x/A.LST" << "/home/me" << "/x/A.LST";
    // The parts are joined without being tidied, so ".." stays in the path.
    QTest::newRow("dots kept as given") << "../A.LST" << "/home/me" << "/home/me/../A.LST";
    // clang-format on
}

void CommandLineTest::absolutePath()
{
    QFETCH(QString, path);
    QFETCH(QString, workingDirectory);
    QFETCH(QString, absolute);
    QCOMPARE(QString::fromStdString(tavo::absolutePath(path.toStdString(), workingDirectory.toStdString())), absolute);
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
