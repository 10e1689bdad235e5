// The catalogue of user-visible strings the build writes for translators:
// well-formed, and listing the strings of the windows by their class; the
// German translation: complete, and true to each text's placeholders and
// accelerator.

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// "context|source" of every message in the file.
QSet<QString> messagesOf(const QString& path, QString& error)
{
    QSet<QString> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return messages;
    }
    QXmlStreamReader xml(&file);
    // A context's name comes before its messages in the file, so it is held here and applied to
    // each message that follows. It is cleared at every context start, and a name element is taken
    // only while it is empty, so a later one in the same context cannot replace it.
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("context"))
            context.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("name") && context.isEmpty())
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages.insert(context + '|' + source);
    }
    // A parse error also ends the loop, so the messages read before it are still returned. Callers
    // have to look at error first. It is left untouched on success, so it must be passed in empty.
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}

// "context|source" to the translation, of every finished message.
QHash<QString, QString> translationsOf(const QString& path, QString& error)
{
    // Keys have the same form as in messagesOf(), so the two results can be compared directly. If
    // a key occurs twice, the later translation replaces the earlier.
    QHash<QString, QString> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return translations;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("context"))
            context.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("name") && context.isEmpty())
            context = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // Attributes belong to the current start element and must be read before
            // readElementText() moves on to the end element.
            const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            // With its default behaviour readElementText() raises an error on a child element, so
            // a translation with nested elements is reported through error and not read in part.
            const QString text = xml.readElementText();
            if (!unfinished && !text.isEmpty())
                translations.insert(context + '|' + source, text);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return translations;
}

// The place markers of a text, sorted and with repeats kept: "%2 of %1, %1" gives "%1", "%1",
// "%2". Only one digit is taken, so "%10" counts as "%1".
QStringList placeholders(const QString& text)
{
    QStringList found;
    for (const auto& match : QRegularExpression("%[1-9]").globalMatch(text))
        found << match.captured();
    // A translation may put the markers in another order, so only which ones occur and how often
    // may matter.
    found.sort();
    return found;
}

// True if an ampersand stands directly before a character other than a blank or another ampersand:
// "&Go to..." matches at "&G", "Find & go" does not match.
bool hasAccelerator(const QString& text)
{
    return text.contains(QRegularExpression("&[^& ]"));
}

} // namespace

// Without TAVO_TS_FILE at compile time every test skips itself. Otherwise that file gives the
// strings to be translated, and TAVO_TS_TRANSLATIONS gives the German texts.
class TsFileTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheStrings_data();
    void listsTheStrings();
    void germanIsComplete();
    void germanKeepsPlaceholdersAndAccelerators();
};

void TsFileTest::listsTheStrings_data()
{
    // The column names and types must agree with the QFETCH lines of listsTheStrings(), which runs
    // once for each row. The context is the class name with its namespace, if it has one.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");

    // clang-format off
    QTest::newRow("code page box") << "TConfigForm" << "Character set of the lists";
    QTest::newRow("code page 437") << "TConfigForm" << "DOS (code pa&ge 437)";
    QTest::newRow("code page 1252") << "TConfigForm" << "&Windows (1252)";
    QTest::newRow("pane's name") << "TMainForm" << "Topic text";
    QTest::newRow("grid's name") << "TMainForm" << "Topics";
    QTest::newRow("exit key") << "TMainForm" << "Ctrl+Q";
    QTest::newRow("column") << "tavo::TopicViewModel" << "Topic Title";
    QTest::newRow("find text") << "TFindForm" << "Text to find";
    QTest::newRow("go to box") << "tavo::GoToForm" << "Go to";
    QTest::newRow("go to action") << "tavo::GoToActions" << "&Go to...";
    QTest::newRow("back") << "tavo::TopicHistory" << "Back";
    QTest::newRow("search all action") << "tavo::SearchAllController" << "Search &all topics...";
    QTest::newRow("search all count") << "tavo::SearchAllController" << "%1 %2 in %3 %4";
    QTest::newRow("search all option") << "tavo::SearchAllPane" << "Match &case";
    QTest::newRow("search all column") << "tavo::SearchAllModel" << "Topic";
    QTest::newRow("search stopped") << "tavo::SearchAllWorker"
                                    << "\"%1\" changed on disk; the search stopped. Open the list again to search it.";
    QTest::newRow("help find") << "tavo::HelpWindow" << "F&ind:";
    QTest::newRow("help title") << "tavo::HelpWindow" << "TAVO Viewer Help";
    QTest::newRow("command line option") << "tavo::ProgramOptions" << "Show this help and exit.";
    // clang-format on
}

void TsFileTest::listsTheStrings()
{
#ifndef TAVO_TS_FILE
    QSKIP("lupdate (qt6-l10n-tools) was not found: the build wrote no .ts file");
#else
    QFETCH(QString, context);
    QFETCH(QString, source);
    QString error;
    // The file is parsed again for each row, so a broken file fails every row with the parser's
    // message.
    const QSet<QString> messages = messagesOf(QStringLiteral(TAVO_TS_FILE), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(messages.contains(context + '|' + source), qPrintable(context + '|' + source));
#endif
}

void TsFileTest::germanIsComplete()
{
#ifndef TAVO_TS_FILE
    QSKIP("lupdate (qt6-l10n-tools) was not found: the build wrote no .ts file");
#else
    QString error;
    const QSet<QString> messages = messagesOf(QStringLiteral(TAVO_TS_FILE), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QHash<QString, QString> german = translationsOf(QStringLiteral(TAVO_TS_TRANSLATIONS), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // All missing messages are gathered before the check, so one failure names them all. German
    // entries that the catalogue no longer has do not count against it.
    QStringList untranslated;
    for (const QString& message : messages)
        if (!german.contains(message))
            untranslated << message;
    // A QSet has no fixed order; sorting keeps the failure text the same from run to run.
    untranslated.sort();
    QVERIFY2(untranslated.isEmpty(), qPrintable("not in German: " + untranslated.join("; ")));
    // The check above would also pass on a catalogue with hardly any messages. This floor counts
    // finished, non-empty translations only.
    QVERIFY(german.size() >= 200);
#endif
}

void TsFileTest::germanKeepsPlaceholdersAndAccelerators()
{
#ifndef TAVO_TS_FILE
    QSKIP("lupdate (qt6-l10n-tools) was not found");
#else
    QString error;
    const QHash<QString, QString> german = translationsOf(QStringLiteral(TAVO_TS_TRANSLATIONS), error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (auto it = german.cbegin(); it != german.cend(); ++it) {
        // Everything after the first bar is the source, including bars of its own:
        // "TMainForm|Tip|Status" gives "Tip|Status".
        const QString source = it.key().section('|', 1);
        QVERIFY2(placeholders(source) == placeholders(it.value()), qPrintable(it.key() + " -> " + it.value()));
        // Both directions count: a lost accelerator fails, and so does one added to a text that
        // had none. The letter itself may differ.
        QVERIFY2(hasAccelerator(source) == hasAccelerator(it.value()), qPrintable(it.key() + " -> " + it.value()));
        // The tool tip|status text pairs keep their bar.
        QCOMPARE(source.count('|'), it.value().count('|'));
    }
#endif
}

QTEST_APPLESS_MAIN(TsFileTest)

#include "ts_file_test.moc"
