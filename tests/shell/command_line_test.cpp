#include "shell/command_line.h"

#include <QTest>

using tavo::CommandLineEffects;
using tavo::ParseCommandLine;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void CommandLineTest::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("noIndex");
    QTest::addColumn<bool>("noRegistry");
    QTest::addColumn<bool>("unknown");

    QTest::newRow("none") << QStringList{} << false << false << false;
    QTest::newRow("dash NOINDEX") << QStringList{"-NOINDEX"} << true << false << false;
    QTest::newRow("slash lower noindex") << QStringList{"/noindex"} << true << false << false;
    QTest::newRow("mixed case noRegistry") << QStringList{"-noRegistry"} << false << true << false;
    QTest::newRow("both") << QStringList{"/NOREGISTRY", "-NoIndex"} << true << true << false;
    QTest::newRow("unknown then NOINDEX") << QStringList{"-X", "-NOINDEX"} << false << false << true;
    QTest::newRow("NOINDEX unknown NOREGISTRY")
        << QStringList{"-NOINDEX", "/bogus", "-NOREGISTRY"} << true << false << true;
    QTest::newRow("prefix alone") << QStringList{"-"} << false << false << true;
    QTest::newRow("slash alone") << QStringList{"/"} << false << false << true;
    QTest::newRow("value appended") << QStringList{"-NOINDEX=1"} << false << false << true;
    QTest::newRow("shortened") << QStringList{"-NOIND"} << false << false << true;
    QTest::newRow("double prefix") << QStringList{"--NOINDEX"} << false << false << true;
    QTest::newRow("list file ignored") << QStringList{"INTERRUP.LST"} << false << false << false;
    QTest::newRow("bare word ignored") << QStringList{"NOINDEX"} << false << false << false;
    QTest::newRow("empty argument ignored") << QStringList{"", "-NOREGISTRY"} << false << true << false;
    // Only ASCII letters are upper-cased: a dotless i does not become I.
    QTest::newRow("non-ASCII letter") << QStringList{QString::fromUtf8("-no\u0131ndex")} << false << false << true;
}

void CommandLineTest::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, noIndex);
    QFETCH(bool, noRegistry);
    QFETCH(bool, unknown);

    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    const CommandLineEffects effects = ParseCommandLine(args);
    QCOMPARE(effects.noIndex, noIndex);
    QCOMPARE(effects.noRegistry, noRegistry);
    QCOMPARE(effects.unknownSwitch, unknown);
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
