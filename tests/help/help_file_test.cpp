/*
 * Feeds the help file reader small texts written here and then the shipped manual at
 * TAVO_HELP_FILE. parseHelpFile turns text into topics and a list of problems, loadHelpFile does
 * so from a path, and find, findTitle, helpLinks and helpHeadings look things up in the result.
 * The small texts pin down the format's rules; the manual's cases use the same functions to keep
 * its text in step with the program. Each slot builds its own HelpFile, so nothing passes between
 * them and their order does not matter.
 */
#include "help/help_contexts.h"
#include "help/help_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tavo;

class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void topicsAndBodies()
    {
        // CRLF and LF line ends are mixed on purpose: both must give bodies that hold only LF.
        const HelpFile file = parseHelpFile("# a comment\r\n"
                                            "\r\n"
                                            "@topic 1000 Contents page\r\n"
                                            "\r\n"
                                            "First line.\r\n"
                                            "\r\n"
                                            "Second paragraph.\r\n"
                                            "- an item\r\n"
                                            "\r\n"
                                            "\r\n"
                                            "@topic  1103   Confirm exit\n"
                                            "Asks first.\n"
                                            "@topicx is text\n");
        // front() needs an element, so the message falls back to an empty string when there is no
        // problem.
        QVERIFY2(file.problems.empty(), file.problems.empty() ? "" : file.problems.front().c_str());
        QCOMPARE(file.topics.size(), std::size_t(2));
        QCOMPARE(file.topics[0].context, 1000);
        QCOMPARE(file.topics[0].title, std::string("Contents page"));
        // Blank lines around the text are dropped, the one between the paragraphs stays, and a
        // list item remains a line of its own.
        QCOMPARE(file.topics[0].body, std::string("First line.\n\nSecond paragraph.\n- an item"));
        QCOMPARE(file.find(1103)->title, std::string("Confirm exit"));
        // The keyword has to end after "@topic", so "@topicx" opens no topic and stays in the body
        // of 1103.
        QCOMPARE(file.find(1103)->body, std::string("Asks first.\n@topicx is text"));
        QVERIFY(file.find(1104) == nullptr);
    }

    // Qt Test calls this first and then runs the slot without _data once for each row; the column
    // names have to match those in its QFETCH lines.
    void damagedHeadersAreSkippedWithTheirText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("topics");
        // clang-format off
        QTest::newRow("no number") << QByteArray("@topic Title\nlost\n@topic 5 Five\nkept\n") << "line 1: a topic needs a context number" << 1;
        QTest::newRow("context 0") << QByteArray("@topic 0 Title\nlost\n@topic 5 Five\nkept\n") << "line 1: a topic needs a context number" << 1;
        QTest::newRow("negative") << QByteArray("@topic -4 Title\nlost\n") << "line 1: a topic needs a context number" << 0;
        // The number has to be digits to its end: "12a" is not read as 12.
        QTest::newRow("not a number") << QByteArray("@topic 12a Title\nlost\n") << "line 1: a topic needs a context number" << 0;
        QTest::newRow("no title") << QByteArray("@topic 1000\n") << "line 1: topic 1000 has no title" << 0;
        // The first topic 7 stays. The text under the second header is dropped with it, not added
        // to the first, so one topic is left.
        QTest::newRow("twice") << QByteArray("@topic 7 A\n@topic 7 B\nlost\n") << "line 2: topic 7 appears twice" << 1;
        // Stray text costs only itself: topic 7 after it is still read.
        QTest::newRow("text first") << QByteArray("stray\n@topic 7 A\n") << "line 1: text before the first topic" << 1;
        // clang-format on
    }
    void damagedHeadersAreSkippedWithTheirText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QFETCH(int, topics);
        const HelpFile file = parseHelpFile(text.toStdString());
        // Exactly one problem: the "lost" line under a refused header is not reported again as
        // text before the first topic.
        QCOMPARE(file.problems.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(file.problems.front()), problem);
        QCOMPARE(int(file.topics.size()), topics);
        // Dropped text must not turn up in the topic before or after it. Rows that expect no
        // topics pass through this loop without a check.
        for (const HelpTopic& topic : file.topics)
            QVERIFY(topic.body.find("lost") == std::string::npos);
    }

    void missingFileHasNoTopics()
    {
        QVERIFY(loadHelpFile("/nonexistent/TAVOVIEW.HLP").topics.empty());
        // A folder is no help file either, nor something to wait on.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(loadHelpFile(dir.path().toStdString()).topics.empty());
    }

    // A damaged file is reported by its first few problems, however many
    // lines it has that do not read; the count says how many there were.
    void problemsAreCountedKeepingTheFirstFew()
    {
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += "stray line\n";
        text += "@topic 5 Five\nkept\n";
        // These 5000 repeated headers and the 5000 stray lines above make the 10000 problems
        // counted below.
        for (int i = 0; i < 5000; ++i)
            text += "@topic 5 Again\n";
        const HelpFile file = parseHelpFile(text);
        QCOMPARE(file.problemCount, std::size_t(10000));
        QCOMPARE(file.problems.size(), HelpFile::kKeptProblems);
        QCOMPARE(QString::fromStdString(file.problems.front()), QString("line 1: text before the first topic"));
        // Line n holds problem n here, so the last one kept names line kKeptProblems. Had the
        // latest problems been kept instead, this would name a repeated topic.
        QCOMPARE(QString::fromStdString(file.problems.back()),
            QString("line %1: text before the first topic").arg(HelpFile::kKeptProblems));
        QCOMPARE(file.topics.size(), std::size_t(1));
        QCOMPARE(file.find(5)->body, std::string("kept"));
    }

    // Every topic of many is found by its number, and a number taken is
    // refused however far back it was taken.
    void manyTopicsAreFoundByNumber()
    {
        std::string text;
        for (int i = 1; i <= 20000; ++i)
            text += "@topic " + std::to_string(i) + " T" + std::to_string(i) + "\nbody " + std::to_string(i) + "\n";
        text += "@topic 1 Late\n";
        const HelpFile file = parseHelpFile(text);
        QCOMPARE(file.topics.size(), std::size_t(20000));
        QCOMPARE(file.problemCount, std::size_t(1));
        QCOMPARE(QString::fromStdString(file.problems.front()), QString("line 40001: topic 1 appears twice"));
        for (int i : { 1, 2, 9999, 20000 })
            QCOMPARE(file.find(i)->body, "body " + std::to_string(i));
        QVERIFY(file.find(20001) == nullptr);
        QCOMPARE(file.findTitle("T77")->context, 77);
        // A title has to match as a whole; "T" begins every title here and still finds none.
        QVERIFY(file.findTitle("T") == nullptr);
    }

    void linksOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("links"); // "text>target@begin-end"
        QTest::newRow("none") << "plain [text] here" << QStringList {};
        // The end is one past the closing brackets: the link begins at 4 and takes 2 + 14 + 2
        // characters, which gives 22.
        QTest::newRow("one") << "see [[The index file]]." << QStringList { "The index file>The index file@4-22" };
        QTest::newRow("shown as") << "[[here|Zoom]] and [[Zoom]]" << QStringList { "here>Zoom@0-13", "Zoom>Zoom@18-26" };
        // The first "]]" closes the first "[[", so a second opening inside is plain text of the
        // link.
        QTest::newRow("unclosed") << "[[open and [[x]]" << QStringList { "open and [[x>open and [[x@0-16" };
        QTest::newRow("not closed at all") << "a [[b" << QStringList {};
        // A link needs both a text and a target; with either one empty it is no link at all.
        QTest::newRow("empty") << "[[]] [[|x]] [[x|]]" << QStringList {};
        QTest::newRow("too long") << "[[" + QString(300, 'a') + "]]" << QStringList {};
        // 256 characters between the brackets are the most a link may hold; with the four brackets
        // it ends at 260.
        QTest::newRow("the longest") << "[[" + QString(256, 'a') + "]]"
                                     << QStringList { QString(256, 'a') + ">" + QString(256, 'a') + "@0-260" };
        QTest::newRow("one past the longest") << "[[" + QString(257, 'a') + "]]" << QStringList {};
    }
    void linksOfALine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, links);
        // Begin and end count bytes of this string, not QString characters. The rows are plain
        // ASCII, where the two agree.
        const std::string bytes = line.toStdString();
        QStringList got;
        for (const HelpLink& link : helpLinks(bytes))
            got << QString::fromStdString(std::string(link.text) + ">" + std::string(link.target) + "@"
                + std::to_string(link.begin) + "-" + std::to_string(link.end));
        QCOMPARE(got, links);
    }

    // The shipped help file answers every context the program asks for.
    void shippedFileIsComplete()
    {
        // Checked first because loading a missing file only gives no topics, which would look like
        // a manual without contexts.
        QVERIFY(QFile::exists(TAVO_HELP_FILE));
        const HelpFile file = loadHelpFile(TAVO_HELP_FILE);
        // Printed before the check, which ends the test at once and would not say what is wrong.
        for (const std::string& problem : file.problems)
            qWarning("%s", problem.c_str());
        QVERIFY(file.problems.empty());
        for (int context : kProgramHelpContexts) {
            const HelpTopic* topic = file.find(context);
            QVERIFY2(topic, qPrintable(QString::number(context)));
            // A header with little or no text under it does not count as an answer.
            QVERIFY2(topic->body.size() > 40, qPrintable(QString::number(context)));
        }
    }

    // The manual's sections are listed on its contents page, and every link
    // of every topic leads to a section of its topic or to another topic.
    void shippedManualLinksLeadSomewhere()
    {
        const HelpFile file = loadHelpFile(TAVO_HELP_FILE);
        const HelpTopic* contents = file.find(kHelpContents);
        QVERIFY(contents);
        QVERIFY(helpHeadings(contents->body).size() >= 10);
        int links = 0;
        for (const HelpTopic& topic : file.topics) {
            // Headings are taken from this topic alone, so a link to a section of another topic
            // fails. They are views into topic.body and hold only while file lives.
            const std::vector<std::string_view> headings = helpHeadings(topic.body);
            std::string_view body = topic.body;
            while (!body.empty()) {
                // Without a further newline find gives npos, and min turns that into the rest of
                // the body.
                const std::size_t end = std::min(body.find('\n'), body.size());
                for (const HelpLink& link : helpLinks(body.substr(0, end))) {
                    ++links;
                    const bool found = std::find(headings.begin(), headings.end(), link.target) != headings.end()
                        || file.findTitle(link.target);
                    QVERIFY2(found, std::string(link.target).c_str());
                }
                // Skips the line and its newline. A last line "ab" has end 2, and min keeps 3 from
                // going past the size, which remove_prefix does not allow.
                body.remove_prefix(std::min(end + 1, body.size()));
            }
        }
        // Without this the test would pass if no link were recognised at all.
        QVERIFY(links >= 3);
    }

    // The manual names every option as the dialog labels it, and the tool.
    void shippedManualCoversTheProgram_data()
    {
        QTest::addColumn<QString>("phrase");
        // A row for each phrase, so a failure names the one the manual lacks.
        for (const char* phrase :
            { "Location of list files", "List to load on startup", "Last opened list", "Confirm program exit",
                "Display printer setup dialog before printing", "Don't create/update indexfiles", "Topic text formatting",
                "Single click = view topic", "Double click = zoom topic", "Load first topic of list/category automatically",
                "Font size", "-NOINDEX", "-NOREGISTRY", ".tavov", "tavolist index", "tavolist topics", "tavolist show", "Ctrl+F",
                "F3", "F5", "Esc", "Ctrl+S", "Ctrl+P", "Ctrl+C", "Ctrl+O", "Shift+I", "1B.ini", "Open list...", "Recent lists",
                "--no-index", "--help", "error 10", "documents folder" })
            QTest::newRow(phrase) << QString::fromUtf8(phrase);
    }
    void shippedManualCoversTheProgram()
    {
        QFETCH(QString, phrase);
        const HelpFile file = loadHelpFile(TAVO_HELP_FILE);
        const HelpTopic* contents = file.find(kHelpContents);
        QVERIFY(contents);
        // Only the contents topic is searched, and upper and lower case count: a phrase found in
        // another topic alone still fails.
        QVERIFY(QString::fromStdString(contents->body).contains(phrase));
    }
};

// No application object is made, which is enough for text and files; a test with widgets needs
// QTEST_MAIN.
QTEST_APPLESS_MAIN(HelpFileTest)
#include "help_file_test.moc"
