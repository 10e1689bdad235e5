#include "shell/about_info.h"
#include "shell/version_info.h"

#include <QTest>

using namespace tavo;

namespace {

// The table name must be the one used in the query paths, as in theThreeFunctions; under another
// name the strings are not found, which otherLanguagesAreNotRead relies on.
VersionResource englishTable(std::vector<std::pair<std::string, std::string>> strings)
{
    return { { "040904E4", std::move(strings) } };
}

} // namespace

class VersionInfoTest : public QObject {
    Q_OBJECT
private slots:
    void versionLine_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("four numbers") << "1.2.3.4" << "Version 1.2";
        QTest::newRow("two points") << "10.20.30" << "Version 10.20";
        // A part is kept only if a point follows it: "3.14" gives "3." and loses the 14, and "7"
        // gives nothing. With "..5" both parts are empty and just the point between them remains.
        QTest::newRow("one point") << "3.14" << "Version 3.";
        QTest::newRow("no point") << "7" << "Version ";
        QTest::newRow("empty") << "" << "Version ";
        QTest::newRow("empty parts") << "..5" << "Version .";
        // clang-format on
    }
    void versionLine()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(tavo::versionLine(fileVersion.toStdString())), line);
    }

    void labelsFromTheTable_data()
    {
        QTest::addColumn<QStringList>("keysAndValues");
        QTest::addColumn<QStringList>("labels"); // version, copyright, comments after the read

        // Each label starts with its own text, so a label that was kept can be told from one that
        // was cleared or swapped.
        const QStringList before { "old version", "old copyright", "old comments" };
        // clang-format off
        QTest::newRow("all four") << QStringList { "FileVersion", "2.5.1.0", "EngineeringVersion", " beta",
            // clang-format on
            "LegalCopyright", "(C) Us", "Comments", "Nice" }
                                  << QStringList { "Version 2.5 beta", "(C) Us", "Nice" };
        // clang-format off
        QTest::newRow("no engineering version") << QStringList { "FileVersion", "2.5.1.0" }
                                                << QStringList { "Version 2.5", before[1], before[2] };
        QTest::newRow("no file version appends to the old line")
            << QStringList { "EngineeringVersion", "x", "Comments", "c" }
            << QStringList { "old versionx", before[1], "c" };
        QTest::newRow("no copyright or comments keep theirs") << QStringList { "FileVersion", "1" }
                                                              << QStringList { "Version ", before[1], before[2] };
        // clang-format on
    }
    void labelsFromTheTable()
    {
        QFETCH(QStringList, keysAndValues);
        QFETCH(QStringList, labels);
        std::vector<std::pair<std::string, std::string>> strings;
        // Steps through key and value pairs; the i + 1 in the condition keeps an unpaired last key
        // from reading past the end.
        for (int i = 0; i + 1 < keysAndValues.size(); i += 2)
            strings.emplace_back(keysAndValues[i].toStdString(), keysAndValues[i + 1].toStdString());

        AboutLabels shown { "old version", "old copyright", "old comments" };
        ReadVersionInfo(englishTable(strings), shown);
        QCOMPARE(QString::fromStdString(shown.version), labels[0]);
        QCOMPARE(QString::fromStdString(shown.copyright), labels[1]);
        QCOMPARE(QString::fromStdString(shown.comments), labels[2]);
    }

    void noVersionInformation()
    {
        AboutLabels shown { "old", "old copyright", "old comments" };
        // An empty resource has size 0 and puts the message in the version label; the other two
        // labels keep their text.
        ReadVersionInfo({}, shown);
        QCOMPARE(shown.version, std::string("Unable to retrieve program info !"));
        QCOMPARE(shown.copyright, std::string("old copyright"));
        QCOMPARE(shown.comments, std::string("old comments"));
        QCOMPARE(GetFileVersionInfoSize({}), std::size_t(0));
    }

    void otherLanguagesAreNotRead()
    {
        // The resource is not empty, only its table has another name. So no message appears, and
        // the labels stay as they were.
        const VersionResource german { { "040704E4", { { "FileVersion", "9.9" }, { "Comments", "Hallo" } } } };
        AboutLabels shown { "old", "", "none" };
        ReadVersionInfo(german, shown);
        QCOMPARE(shown.version, std::string("old"));
        QCOMPARE(shown.comments, std::string("none"));
    }

    void theThreeFunctions()
    {
        const VersionResource resource = englishTable({ { "FileVersion", "1.0" }, { "Comments", "" } });
        const std::size_t size = GetFileVersionInfoSize(resource);
        QVERIFY(size > 0);
        VersionBlock block;
        // One byte too few must be refused, which makes the reported size the exact minimum.
        QVERIFY(!GetFileVersionInfo(resource, size - 1, block));
        QVERIFY(GetFileVersionInfo(resource, size + 16, block)); // a larger buffer is fine
        // Starts as non-empty text so that the next check can tell a found but empty string, which
        // overwrites it, from a failed query.
        std::string value = "untouched";
        QVERIFY(VerQueryValue(block, "StringFileInfo\\040904E4\\Comments", value));
        QCOMPARE(value, std::string());
        QVERIFY(VerQueryValue(block, versionQueryPath("FileVersion"), value));
        QCOMPARE(value, std::string("1.0"));
        QVERIFY(!VerQueryValue(block, versionQueryPath("LegalCopyright"), value));
        // A key that is only the beginning of an existing one must not match.
        QVERIFY(!VerQueryValue(block, "StringFileInfo\\040904E4\\FileVersio", value));
    }

    void theProgramsOwnTable()
    {
        const VersionResource& own = programVersionResource();
        VersionBlock block;
        QVERIFY(GetFileVersionInfo(own, GetFileVersionInfoSize(own), block));
        std::string value;
        // All four keys must be present, though their text may be empty, since a query for an
        // empty string succeeds too. The key is passed as the message to show which one is
        // missing.
        for (const char* key : { "FileVersion", "EngineeringVersion", "LegalCopyright", "Comments" })
            QVERIFY2(VerQueryValue(block, versionQueryPath(key), value), key);
        QVERIFY(VerQueryValue(block, versionQueryPath("ProductVersion"), value));
        QCOMPARE(QString::fromStdString(value), QStringLiteral(TAVO_PROJECT_VERSION));

        AboutLabels shown;
        ReadVersionInfo(own, shown);
        // The line shows the whole project version: major.minor, then the patch.
        QCOMPARE(QString::fromStdString(shown.version), "Version " + QStringLiteral(TAVO_SHOWN_VERSION));
    }
};

QTEST_APPLESS_MAIN(VersionInfoTest)
#include "version_info_test.moc"
