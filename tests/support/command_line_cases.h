#pragma once

// The command-line cases, in one table: the parser's test runs them all, and
// the main window's start-up test can run them (or a few) through the real window.

#include <QStringList>
#include <QTest>

namespace support {

// Columns: arguments (QStringList), noIndex, noRegistry, unknown (bool), and
// list (QString): the LIST named, relative to the working folder, or empty.
// None of the lists named exists.
inline void addCommandLineCases()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("noIndex");
    QTest::addColumn<bool>("noRegistry");
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("list");

    // clang-format off
    QTest::newRow("none") << QStringList{} << false << false << false << QString();
    QTest::newRow("dash NOINDEX") << QStringList{"-NOINDEX"} << true << false << false << QString();
    QTest::newRow("slash lower noindex") << QStringList{"/noindex"} << true << false << false << QString();
    QTest::newRow("mixed case noRegistry") << QStringList{"-noRegistry"} << false << true << false << QString();
    QTest::newRow("both") << QStringList{"/NOREGISTRY", "-NoIndex"} << true << true << false << QString();
    QTest::newRow("long no-index") << QStringList{"--no-index"} << true << false << false << QString();
    QTest::newRow("long noregistry") << QStringList{"--noregistry"} << false << true << false << QString();
    QTest::newRow("unknown") << QStringList{"-FOO"} << false << false << true << QString();
    QTest::newRow("unknown long") << QStringList{"--foo"} << false << false << true << QString();
    QTest::newRow("unknown then NOINDEX") << QStringList{"-X", "-NOINDEX"} << false << false << true << QString();
    QTest::newRow("NOINDEX unknown NOREGISTRY")
        << QStringList{"-NOINDEX", "/bogus", "-NOREGISTRY"} << true << false << true << QString();
    QTest::newRow("NOINDEX unknown long NOREGISTRY")
        << QStringList{"-NOINDEX", "--bogus", "-NOREGISTRY"} << true << false << true << QString();
    QTest::newRow("prefix alone") << QStringList{"-"} << false << false << true << QString();
    QTest::newRow("value appended") << QStringList{"-NOINDEX=1"} << false << false << true << QString();
    QTest::newRow("shortened") << QStringList{"-NOIND"} << false << false << true << QString();
    QTest::newRow("shortened with slash") << QStringList{"/NOIND"} << false << false << true << QString();
    QTest::newRow("double prefix in capitals") << QStringList{"--NOINDEX"} << false << false << true << QString();
    QTest::newRow("list file") << QStringList{"INTERRUP.LST"} << false << false << false << QString("INTERRUP.LST");
    QTest::newRow("list and switch") << QStringList{"MISSING.LST", "-NOINDEX"} << true << false << false
                                     << QString("MISSING.LST");
    QTest::newRow("list after double dash") << QStringList{"--", "-NOINDEX"} << false << false << false
                                            << QString("-NOINDEX");
    // clang-format on
    // A missing absolute path is still a path: switch names hold no '/' or '.'.
    // clang-format off
    QTest::newRow("absolute path") << QStringList{"/nowhere/INTERRUP.LST"} << false << false << false
                                   << QString("/nowhere/INTERRUP.LST");
    QTest::newRow("list after unknown not taken") << QStringList{"/bogus", "INTERRUP.LST"} << false << false << true
                                                  << QString();
    QTest::newRow("bare word is a list") << QStringList{"NOINDEX"} << false << false << false << QString("NOINDEX");
    QTest::newRow("empty argument ignored") << QStringList{"", "-NOREGISTRY"} << false << true << false << QString();
    // clang-format on
    // Only ASCII letters are upper-cased: a dotless i does not become I.
    // clang-format off
    QTest::newRow("non-ASCII letter") << QStringList{QString::fromUtf8("-no\u0131ndex")} << false << false << true
                                      << QString();
    // clang-format on
}

} // namespace support
