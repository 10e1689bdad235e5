// The program in German: its own texts and Qt's from the translations the
// build compiles and Debian ships, and the core's warnings through the window.

#include "forms/warning_messages.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Checks which texts the program shows in German and in English. The German tests install
// translators on the application through tavo::installTranslations, then compare what
// QCoreApplication::translate, the warning messages and Qt's own button boxes return. The
// translators are state shared by the whole process, so cleanup takes them out after each test
// row. The two English tests rely on that: they expect the source texts unchanged.
class TranslationsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void warningsAreTheCoresInEnglish_data();
    void warningsAreTheCoresInEnglish();
    void germanTexts_data();
    void germanTexts();
    void qtsOwnTextsInGerman();
    void englishLoadsNothing();
    void cleanup();
};

void TranslationsWindowTest::cleanup()
{
    // findChildren returns its own list, so deleting the translators inside the loop does not
    // disturb it. It finds them because an installed translator is a child of the application.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TranslationsWindowTest::warningsAreTheCoresInEnglish_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "Unable to load listfile !";
    QTest::newRow("2") << 2 << "Unable to create indexfile !";
    QTest::newRow("10") << 10 << "Unknown commandline parameter(s) !";
    // A number without a text of its own must still give a message, with the number in it: 7
    // becomes "Undefined error no. 7".
    QTest::newRow("unknown") << 7 << "Undefined error no. 7";
}

void TranslationsWindowTest::warningsAreTheCoresInEnglish()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    const auto warning = static_cast<tavo::Warning>(number);
    // With no translator installed, the window's message and the core's text must be the same
    // words.
    QCOMPARE(warningMessage(warning), text);
    QCOMPARE(QString::fromStdString(tavo::warningText(warning)), text);
}

void TranslationsWindowTest::germanTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("german");
    // clang-format off
    QTest::newRow("menu") << "TMainForm" << "&File" << "&Datei";
    QTest::newRow("grid's name") << "TMainForm" << "Topics" << "Themen";
    QTest::newRow("status") << "TMainForm" << "Topics: %1  (%2 in current category)" << "Themen: %1  (%2 in aktueller Kategorie)";
    QTest::newRow("search all") << "tavo::SearchAllController" << "Search &all topics..." << "&Alle Themen durchsuchen...";
    // clang-format on
}

void TranslationsWindowTest::germanTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    QVERIFY(tavo::installTranslations(*qApp, QStringLiteral(TAVO_QM_FOLDER), QLocale(QLocale::German, QLocale::Germany)));
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), german);
    // The core's warning, by its number.
    QCOMPARE(warningMessage(tavo::Warning::IndexUncreatable), QString("Indexdatei kann nicht erstellt werden!"));
}

void TranslationsWindowTest::qtsOwnTextsInGerman()
{
    // Qt's catalogue comes from the system, not from the build, so a machine without it skips the
    // test instead of failing.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        QSKIP("Qt's German translations are not installed (Debian qt6-translations-l10n)");
    // Austria, not Germany: any German locale must lead to the same German catalogues.
    QVERIFY(tavo::installTranslations(*qApp, QStringLiteral(TAVO_QM_FOLDER), QLocale(QLocale::German, QLocale::Austria)));
    // The buttons of Qt's own boxes, and the file dialog's labels.
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The ampersand marks the shortcut letter and may stand anywhere in a label, so it is removed
    // before comparing.
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Ja"));
    QCOMPARE(box.button(QDialogButtonBox::No)->text().remove('&'), QString("Nein"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Suchen in:"));
}

void TranslationsWindowTest::englishLoadsNothing()
{
    // For English the result is false and no translator becomes a child of the application; the
    // source texts are already the English ones.
    QVERIFY(!tavo::installTranslations(*qApp, QStringLiteral(TAVO_QM_FOLDER), QLocale(QLocale::English, QLocale::UnitedStates)));
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    QCOMPARE(QCoreApplication::translate("TMainForm", "&File"), QString("&File"));
}

QTEST_MAIN(TranslationsWindowTest)
#include "translations_window_test.moc"
