#pragma once

// The command-line cases, in one table: the parser's test runs them all, and
// the main window's start-up test can run them (or a few) through the real window.

#include <QStringList>
#include <QTest>

namespace support {

// Columns: arguments (QStringList), noIndex, noRegistry, unknown (bool).
inline void addCommandLineCases()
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
    QTest::newRow("unknown") << QStringList{"-FOO"} << false << false << true;
    QTest::newRow("unknown then NOINDEX") << QStringList{"-X", "-NOINDEX"} << false << false << true;
    QTest::newRow("NOINDEX unknown NOREGISTRY")
        << QStringList{"-NOINDEX", "/bogus", "-NOREGISTRY"} << true << false << true;
    QTest::newRow("prefix alone") << QStringList{"-"} << false << false << true;
    QTest::newRow("slash alone") << QStringList{"/"} << false << false << true;
    QTest::newRow("value appended") << QStringList{"-NOINDEX=1"} << false << false << true;
    QTest::newRow("shortened") << QStringList{"-NOIND"} << false << false << true;
    QTest::newRow("shortened with slash") << QStringList{"/NOIND"} << false << false << true;
    QTest::newRow("double prefix") << QStringList{"--NOINDEX"} << false << false << true;
    QTest::newRow("list file ignored") << QStringList{"INTERRUP.LST"} << false << false << false;
    QTest::newRow("bare word ignored") << QStringList{"NOINDEX"} << false << false << false;
    QTest::newRow("empty argument ignored") << QStringList{"", "-NOREGISTRY"} << false << true << false;
    // Only ASCII letters are upper-cased: a dotless i does not become I.
    QTest::newRow("non-ASCII letter") << QStringList{QString::fromUtf8("-no\u0131ndex")} << false << false << true;
}

} // namespace support
