// "Look up in glossary" on the topic pane's context menu, in the real window.

#include "support/main_window_fixture.h"

#include "forms/main_window.h"
#include "links/glossary_lookup.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QTest>

using namespace support;
using namespace forms;

namespace {

// The first entry's term is also the last word of the second one's, so a lookup of "Gate A20" that
// matched only part of a term could stop at the wrong entry.
const QByteArray kGlossary = "GLOSSARY r1\r\n(c) 2026\r\n\r\n"
                             "A20\r\n\tAddress line 20.\r\n\r\n"
                             "Gate A20\r\n\tWhat drives A20.\r\n";

} // namespace

// Each test writes its lists into the session's folder, starts the window on LIST.LST and asks the
// form's lookup object. The tests differ in what is selected and in whether TERMS.LST is there.
class GlossaryLookupWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row too, so no row sees the files or window of the one
    // before.
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }
    void looksUp();
    void selectionGivesTheTerm_data();
    void selectionGivesTheTerm();
    void noGlossaryInTheFolder();

private:
    std::unique_ptr<Session> s;
};

void GlossaryLookupWindowTest::looksUp()
{
    writeFile(s->listPath("LIST.LST"), joinLines({ "Header", separator('D', "2100"), "INT 21 - USES A20", "text" }));
    writeFile(s->listPath("TERMS.LST"), kGlossary);
    TMainForm& form = s->start({ s->listPath("LIST.LST") });
    tavo::GlossaryLookup* lookup = form.glossaryLookup();
    QVERIFY(lookup);
    // Topic 0 is the list's header, so offset 1 is the INT 21 topic, whose title holds "A20".
    QVERIFY(form.showTopicAt(toPath(s->listPath("LIST.LST")), form.catalogue().topics().offset(1)));
    const int at = int(form.CurrentTopic->shownText().indexOf("A20"));
    form.CurrentTopic->selectCharacters(at, at + 3);
    // The point has negative coordinates, so it lies on no text, and the term expected is the
    // selected one.
    lookup->prepare(QPoint(-1, -1));
    QCOMPARE(lookup->term(), QString("A20"));
    QVERIFY(lookup->action()->isVisible());
    QVERIFY(lookup->action()->isEnabled());
    QCOMPARE(lookup->action()->text(), QString("Look up in glossary"));

    // Small "g" and two blanks still find "Gate A20": neither case nor the number of blanks
    // counts.
    QVERIFY(lookup->lookUp("gate  A20"));
    QCOMPARE(form.currentTopicId(), QString("Gate A20"));
    QCOMPARE(form.catalogue().listName(), std::string("TERMS.LST"));
    // A miss returns false and writes to the status panel, while the topic found before stays
    // open.
    QVERIFY(!lookup->lookUp("Protected Mode"));
    QCOMPARE(form.statusPanelText(2), QString("\"Protected Mode\" is not in TERMS.LST"));
    QCOMPARE(form.currentTopicId(), QString("Gate A20"));
}

void GlossaryLookupWindowTest::selectionGivesTheTerm_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("term"); // empty: none offered

    // clang-format off
    QTest::newRow("words of a line") << "USES A20" << "USES A20";
    QTest::newRow("blanks around") << " A20" << "A20";
    // A selection over a line break gives no term. The action then stays visible but is disabled.
    QTest::newRow("across two lines") << "A20\ntext" << "";
    // clang-format on
}

void GlossaryLookupWindowTest::selectionGivesTheTerm()
{
    QFETCH(QString, selected);
    QFETCH(QString, term);
    writeFile(s->listPath("LIST.LST"), joinLines({ "Header", separator('D', "2100"), "INT 21 - USES A20", "text" }));
    writeFile(s->listPath("TERMS.LST"), kGlossary);
    TMainForm& form = s->start({ s->listPath("LIST.LST") });
    tavo::GlossaryLookup* lookup = form.glossaryLookup();
    QVERIFY(form.showTopicAt(toPath(s->listPath("LIST.LST")), form.catalogue().topics().offset(1)));
    const int at = int(form.CurrentTopic->shownText().indexOf(selected));
    // indexOf() gives -1 for text not shown, which would make the selection below meaningless.
    QVERIFY(at >= 0);
    form.CurrentTopic->selectCharacters(at, at + int(selected.size()));
    lookup->prepare(QPoint(-1, -1));
    QCOMPARE(lookup->term(), term);
    QVERIFY(lookup->action()->isVisible());
    QCOMPARE(lookup->action()->isEnabled(), !term.isEmpty());
}

void GlossaryLookupWindowTest::noGlossaryInTheFolder()
{
    writeFile(s->listPath("LIST.LST"), joinLines({ "Header", separator('D', "2100"), "INT 21 - USES A20", "text" }));
    TMainForm& form = s->start({ s->listPath("LIST.LST") });
    form.glossaryLookup()->prepare(QPoint(-1, -1));
    // Without a glossary the action is hidden, not merely disabled.
    QVERIFY(!form.glossaryLookup()->action()->isVisible());
}

QTEST_MAIN(GlossaryLookupWindowTest)
#include "glossary_lookup_window_test.moc"
