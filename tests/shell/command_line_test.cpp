#include "shell/command_line.h"
#include "support/command_line_cases.h"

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
    support::addCommandLineCases();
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
