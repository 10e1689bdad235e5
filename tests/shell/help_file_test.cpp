/*
 * Feeds help text to parseHelpFile and loadHelpFile and checks the topics and the problems they
 * hand back. The first tests work on text written in the code, so each expected title, body and
 * message can be read off beside its input. The last two read the shipped file at TAVO_HELP_FILE
 * and hold it against kProgramHelpContexts and a list of phrases. Slots ending in _data fill a
 * table, and the slot of the same name runs once per row.
 */
#include "shell/help_contexts.h"
#include "shell/help_file.h"

#include <QFile>
#include <QTest>

using namespace tavo;

class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void topicsAndBodies()
    {
        // Line ends are mixed, and blank lines surround the bodies. Bodies are expected with plain
        // "\n" ends and without the blank lines at either end. "@topicx" has no blank after
        // "@topic", so it is text of topic 1103 and not a third header.
        const HelpFile file = parseHelpFile("# a comment\r\n"
                                            "\r\n"
                                            "@topic 1000 Contents page\r\n"
                                            "\r\n"
                                            "First line.\r\n"
                                            "- an item\r\n"
                                            "\r\n"
                                            "\r\n"
                                            "@topic  1103   Confirm exit\n"
                                            "Asks first.\n"
                                            "@topicx is text\n");
        // The message may be evaluated even when the check passes, and front() of an empty vector
        // is undefined, hence the second test of empty().
        QVERIFY2(file.problems.empty(), file.problems.empty() ? "" : file.problems.front().c_str());
        QCOMPARE(file.topics.size(), std::size_t(2));
        QCOMPARE(file.topics[0].context, 1000);
        QCOMPARE(file.topics[0].title, std::string("Contents page"));
        QCOMPARE(file.topics[0].body, std::string("First line.\n- an item"));
        QCOMPARE(file.find(1103)->title, std::string("Confirm exit"));
        QCOMPARE(file.find(1103)->body, std::string("Asks first.\n@topicx is text"));
        // An unknown context gives a null pointer, not an empty topic, so callers have to test the
        // result.
        QVERIFY(file.find(1104) == nullptr);
    }

    // The word "lost" marks text under a bad header, which must vanish with that header. Reading
    // goes on at the next good one: in the first row topic 5 survives, so one topic is left.
    void damagedHeadersAreSkippedWithTheirText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("topics");
        QTest::newRow("no number") << QByteArray("@topic Title\nlost\n@topic 5 Five\nkept\n") << "line 1: a topic needs a context number" << 1;
        QTest::newRow("not a number") << QByteArray("@topic 12a Title\nlost\n") << "line 1: a topic needs a context number" << 0;
        QTest::newRow("no title") << QByteArray("@topic 1000\n") << "line 1: topic 1000 has no title" << 0;
        QTest::newRow("twice") << QByteArray("@topic 7 A\n@topic 7 B\nlost\n") << "line 2: topic 7 appears twice" << 1;
        QTest::newRow("text first") << QByteArray("stray\n@topic 7 A\n") << "line 1: text before the first topic" << 1;
    }
    void damagedHeadersAreSkippedWithTheirText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        QFETCH(int, topics);
        const HelpFile file = parseHelpFile(text.toStdString());
        QCOMPARE(file.problems.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(file.problems.front()), problem);
        QCOMPARE(int(file.topics.size()), topics);
        // The text of a dropped header must not slide into the topic before it either, as it could
        // in the "twice" row.
        for (const HelpTopic& topic : file.topics)
            QVERIFY(topic.body.find("lost") == std::string::npos);
    }

    void missingFileHasNoTopics()
    {
        QVERIFY(loadHelpFile("/nonexistent/TAVOVIEW.HLP").topics.empty());
    }

    // The shipped help file answers every context the program asks for.
    void shippedFileIsComplete()
    {
        // A missing file also loads as a result without topics, so this check tells a wrong path
        // from an incomplete file.
        QVERIFY(QFile::exists(TAVO_HELP_FILE));
        const HelpFile file = loadHelpFile(TAVO_HELP_FILE);
        for (const std::string& problem : file.problems)
            qWarning("%s", problem.c_str());
        QVERIFY(file.problems.empty());
        for (int context : kProgramHelpContexts) {
            const HelpTopic* topic = file.find(context);
            QVERIFY2(topic, qPrintable(QString::number(context)));
            // The body must have at least 41 bytes, which keeps a bare stub from passing as an
            // answer.
            QVERIFY2(topic->body.size() > 40, qPrintable(QString::number(context)));
        }
    }

    // The manual names every option as the dialog labels it, and the tool.
    void shippedManualCoversTheProgram_data()
    {
        QTest::addColumn<QString>("phrase");
        // Phrases must appear letter for letter, case included. Each is its own row name, so a
        // failure tells which one the manual lacks.
        for (const char* phrase : { "Location of list files", "List to load on startup", "Last opened list",
                 "Confirm program exit", "Display printer setup dialog before printing",
                 "Don't create/update indexfiles", "Topic text formatting", "Single click = view topic",
                 "Double click = zoom topic", "Load first topic of list/category automatically", "Font size",
                 "-NOINDEX", "-NOREGISTRY", ".tavov", "tavolist index", "tavolist topics", "tavolist show",
                 "Ctrl+F", "F3", "F5", "Esc", "Ctrl+S", "Ctrl+P", "Ctrl+C", "Ctrl+O", "Shift+I", "1B.ini",
                 "Open list...", "Recent lists", "--no-index", "--help", "error 10", "documents folder" })
            QTest::newRow(phrase) << QString::fromUtf8(phrase);
    }
    void shippedManualCoversTheProgram()
    {
        QFETCH(QString, phrase);
        const HelpFile file = loadHelpFile(TAVO_HELP_FILE);
        // Only the contents topic is searched; a phrase found in some other topic does not count.
        const HelpTopic* contents = file.find(kHelpContents);
        QVERIFY(contents);
        QVERIFY(QString::fromStdString(contents->body).contains(phrase));
    }
};

QTEST_APPLESS_MAIN(HelpFileTest)
#include "help_file_test.moc"
