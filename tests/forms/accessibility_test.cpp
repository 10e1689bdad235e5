// What a screen reader sees: every control of the windows has a name, the
// grid shows only its two visible columns, and the keys are told.

#include "support/main_window_fixture.h"

#include "forms/about_window.h"
#include "forms/configuration_window.h"
#include "forms/find_window.h"
#include "catalogue/category_selector.h"
#include "view/topics_grid.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QAbstractItemView>
#include <QDockWidget>
#include "help/help_window.h"
#include "help/help_system.h"

using namespace forms;

namespace {

// Roles a user acts on or reads; containers and decoration need no name.
bool needsName(QAccessible::Role role)
{
    // A role missing from this list is not asked for a name here, but collectUnnamed() still
    // checks tab widgets, item views and labels by their class, whatever their role.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ToolBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ProgressBar:
    case QAccessible::Grouping:
    case QAccessible::StatusBar:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::ColumnHeader:
    case QAccessible::Dialog:
    case QAccessible::Window: return true;
    default: return false;
    }
}

QString describe(QAccessibleInterface* item)
{
    // An accessible item need not have a QObject behind it, as with the cells of a table, so the
    // pointer is tested before its name is read.
    QObject* object = item->object();
    return QStringLiteral("%1 (role %2, object %3)")
        .arg(item->text(QAccessible::Name))
        .arg(int(item->role()))
        .arg(object ? object->objectName() + " " + object->metaObject()->className() : QString("none"));
}

// Every control below `root` without a name, as "path: what".
void collectUnnamed(QAccessibleInterface* item, const QString& path, QStringList& unnamed, int depth = 0)
{
    // The depth limit ends the walk even if the items should lead back to themselves; whatever
    // lies more than 40 levels down is not looked at.
    if (!item || !item->isValid() || depth > 40)
        return;
    // An invisible item takes its whole subtree with it. Pages of a tab widget that are not in
    // front are therefore skipped, which is why the configuration dialog has a data row for each
    // page.
    if (item->state().invisible)
        return;
    const QString here = path + "/" + describe(item);
    // On Linux a combo box's name is its current text; its label names it
    // through a relation.
    const bool labelled = item->role() == QAccessible::ComboBox && !item->relations(QAccessible::Label).isEmpty();
    // A name of blanks alone counts as no name.
    if (needsName(item->role()) && item->text(QAccessible::Name).trimmed().isEmpty() && !labelled)
        unnamed << here;
    // A name that only repeats what the control holds ("8", "Startup") says
    // nothing of what the control is.
    const QString value = item->text(QAccessible::Value).trimmed();
    // An empty value is left out, otherwise a control with neither name nor value would be
    // reported here as well as above. Menu items and page tabs may have a name equal to their
    // value.
    if (needsName(item->role()) && !labelled && !value.isEmpty() && item->text(QAccessible::Name).trimmed() == value
        && item->role() != QAccessible::MenuItem && item->role() != QAccessible::PageTab)
        unnamed << here + " names only its value";
    // This asks for a name set by the program, not one that Qt derives. Widgets without an object
    // name are passed over. A label with text is let off since the text serves as its name, but an
    // empty label has nothing to be read by.
    if (auto* widget = qobject_cast<QWidget*>(item->object()); widget
        && (qobject_cast<QTabWidget*>(widget) || qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QLabel*>(widget))
        && !widget->objectName().isEmpty() && widget->accessibleName().isEmpty()
        && !(qobject_cast<QLabel*>(widget) && !static_cast<QLabel*>(widget)->text().isEmpty()))
        unnamed << here + " has no name of its own";
    // A table's cells are its rows' text; the headers and the table itself are checked.
    if (item->role() == QAccessible::Table) {
        for (int i = 0; i < item->childCount(); ++i) {
            // The child may be null, so it is tested before its role is asked for.
            QAccessibleInterface* child = item->child(i);
            if (child && child->role() == QAccessible::ColumnHeader && child->text(QAccessible::Name).isEmpty())
                unnamed << here + "/column header " + QString::number(i);
        }
        // Returning here keeps the cells out of the walk; an empty cell would otherwise be judged
        // like a control.
        return;
    }
    // The path grows by one described item at each level, so a complaint shows the way from the
    // window down to the control.
    for (int i = 0; i < item->childCount(); ++i)
        collectUnnamed(item->child(i), here, unnamed, depth + 1);
}

// An empty result means that nothing was found wrong. The checks are independent of one another,
// so one control can appear more than once: a table without any name is listed as unnamed and
// again as having no name of its own.
QStringList unnamedControls(QWidget& window)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(&window), QString(), unnamed);
    return unnamed;
}

} // namespace

// The tests on the main window and its dialogs call start() first, which fills the session with a
// running program. The two help window tests build their own window and leave the session
// unstarted.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowControlsHaveNames_data();
    void mainWindowControlsHaveNames();
    void dialogControlsHaveNames_data();
    void dialogControlsHaveNames();
    void searchPaneControlsHaveNames();
    void helpWindowControlsHaveNames();
    void helpWindowTellsTheLinkTabbedTo();
    void gridShowsItsVisibleColumnsOnly();
    void splitterAndStatusBarHaveRoles_data();
    void splitterAndStatusBarHaveRoles();
    void toolButtonsTellTheirKeys_data();
    void toolButtonsTellTheirKeys();
    void exitAndCopyTopicKeys();
    void dialogsHaveMnemonics_data();
    void dialogsHaveMnemonics();

private:
    TMainForm& start(bool openList = true);
    // Owns the windows that start() hands out by reference, so such a reference must not outlive
    // the test that asked for it.
    std::unique_ptr<Session> s;
};

void AccessibilityTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
    // Switched on by hand, so that the tests don't depend on a screen reader running on the
    // machine.
    QAccessible::setActive(true);
}

void AccessibilityTest::init()
{
    // Qt Test calls init() and cleanup() around every data row, not just around every test
    // function, so each row gets a session of its own.
    s = std::make_unique<Session>();
}

void AccessibilityTest::cleanup()
{
    s.reset();
}

// Writes the list and the settings before the program starts, because the start-up list is taken
// from the settings at that moment. With openList false the list file still exists, but no setting
// names it and the window comes up without a topic.
TMainForm& AccessibilityTest::start(bool openList)
{
    const QString list = s->listPath("SAMPLE.LST");
    writeFile(list, sampleList());
    s->writeIni("[Config]\naskexit=0\n" + (openList ? "defstartuplist=" + QFile::encodeName(list) + "\n" : QByteArray()));
    TMainForm& form = s->start();
    if (openList) {
        // Row 1 is clicked next, so the grid needs at least two rows, counted from 0. Trouble is
        // only a warning here: QVERIFY leaves with a plain return, which a function that returns a
        // reference can't have. The calling test then fails on its own checks.
        if (!QTest::qWaitFor([&] { return form.viewCount() > 1; }))
            qWarning("the start-up list did not open");
        clickRow(form, 1);
        if (!form.topicIsShown())
            qWarning("no topic shown");
    }
    return form;
}

void AccessibilityTest::mainWindowControlsHaveNames_data()
{
    QTest::addColumn<bool>("openList");
    QTest::newRow("a topic shown") << true;
    QTest::newRow("no list") << false;
}

void AccessibilityTest::mainWindowControlsHaveNames()
{
    QFETCH(bool, openList);
    TMainForm& form = start(openList);
    const QStringList unnamed = unnamedControls(form);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));

    // The controls a user reaches first, by the names a reader speaks.
    const std::pair<const char*, const char*> named[] = {
        { "TopicsStringGrid", "Topics" },
        { "CurrentTopic", "Topic text" },
        { "SaveSpeedButton", "Save topic" },
        { "CopySpeedButton", "Copy" },
        { "PrintSpeedButton", "Print topic" },
        { "FindSpeedButton", "Find" },
        { "ZoomSpeedButton", "Zoom topic" },
        { "PrevSpeedButton", "Previous topic" },
        { "NextSpeedButton", "Next topic" },
    };
    // The object name is also the failure message, so a failing row of the table can be told from
    // the others.
    for (const auto& [object, name] : named) {
        QWidget* widget = form.findChild<QWidget*>(object);
        QVERIFY2(widget, object);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(item->text(QAccessible::Name), QString(name));
        QVERIFY2(!item->text(QAccessible::Description).isEmpty(), object);
    }
    // The category box is checked apart from the table above, because its own name may be its
    // current text. What a reader should speak comes from the label tied to it.
    QAccessibleInterface* selector = QAccessible::queryAccessibleInterface(form.CategoryComboBox);
    QVERIFY(!selector->text(QAccessible::Description).isEmpty());
    const auto labels = selector->relations(QAccessible::Label);
    // The count is checked before first(), which must not be called on an empty list. Each entry
    // pairs an item with the kind of relation, so first().first is the label.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QString("Category"));
}

void AccessibilityTest::dialogControlsHaveNames_data()
{
    QTest::addColumn<QString>("dialog");
    // The number after the colon is the page's index from 0: "ConfigForm:1" is split into the
    // dialog "ConfigForm" and index 1, the second page.
    QTest::newRow("configuration, page 1") << "ConfigForm:0";
    QTest::newRow("configuration, page 2") << "ConfigForm:1";
    QTest::newRow("configuration, page 3") << "ConfigForm:2";
    QTest::newRow("find") << "FindForm";
    QTest::newRow("about") << "AboutForm";
    QTest::newRow("busy window") << "MessageForm";
}

void AccessibilityTest::dialogControlsHaveNames()
{
    QFETCH(QString, dialog);
    start();
    const QString name = dialog.section(':', 0, 0);
    if (name == "MessageForm") {
        TMessageForm& busy = *s->windows->MessageForm;
        busy.showBusy("Scanning", "Scanning SAMPLE.LST");
        const QStringList unnamed = unnamedControls(busy);
        // Closed before the check, since a failing QVERIFY2 returns at once and would leave the
        // busy window standing.
        busy.closeBusy();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
        return;
    }
    // The casts give the three pointers one type, which the conditional operator needs. The
    // dialogs must exist by now, because the timer below is bound to the chosen one before its
    // command runs.
    QDialog* shown = name == "ConfigForm" ? static_cast<QDialog*>(s->windows->ConfigForm)
        : name == "FindForm"              ? static_cast<QDialog*>(s->windows->FindForm)
                                          : static_cast<QDialog*>(s->windows->AboutForm);
    QStringList unnamed;
    // Set up before the command is triggered: the command runs the dialog modally and comes back
    // only when it is closed. The timer fires inside that loop, collects the names while the
    // dialog is visible and then rejects it, without which the test would hang.
    QTimer::singleShot(0, shown, [&] {
        // The page is brought to the front first, as the walk skips what is invisible.
        if (name == "ConfigForm")
            s->windows->ConfigForm->PageControl->setCurrentIndex(dialog.section(':', 1).toInt());
        unnamed = unnamedControls(*shown);
        shown->reject();
    });
    if (name == "ConfigForm")
        s->form().OptionsConfiguration->trigger();
    else if (name == "FindForm")
        s->form().SearchFind->trigger();
    else
        s->form().HelpAbout->trigger();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
}

void AccessibilityTest::searchPaneControlsHaveNames()
{
    TMainForm& form = start();
    QAction* searchAll = form.findChild<QAction*>("SearchSearchall");
    QVERIFY(searchAll);
    searchAll->trigger();
    QWidget* pane = form.findChild<QWidget*>("SearchAllPane");
    QVERIFY(pane);
    // Waits, as the pane need not be visible by the time trigger() returns. Checked too early, it
    // would be skipped as invisible and the list of unnamed controls would be empty.
    QTRY_VERIFY(pane->isVisible());
    const QStringList unnamed = unnamedControls(*pane);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    for (const auto& [object, name] :
        { std::pair<const char*, const char*> { "SearchAllResults", "Hits" }, { "SearchAllStatus", "Hit count" } }) {
        QWidget* widget = pane->findChild<QWidget*>(object);
        QVERIFY2(widget, object);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), QString(name));
    }
}

void AccessibilityTest::helpWindowControlsHaveNames()
{
    // Declared before the window and so destroyed after it, which keeps the topics alive as long
    // as the window may use them.
    tavo::HelpFile file;
    // The topic links to itself, so the text has a link without needing a second topic.
    file.addTopic({ 1, "One", "Text with [[One]]." });
    tavo::HelpWindow window;
    window.showTopic(*file.find(1), file);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList unnamed = unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    QAccessibleInterface* body = QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("HelpText"));
    QCOMPARE(body->text(QAccessible::Name), QString("Help text"));
}

// Tab onto a link of the help window: its text and where it leads are told.
void AccessibilityTest::helpWindowTellsTheLinkTabbedTo()
{
    tavo::HelpFile file;
    file.addTopic({ 1, "One", "See [[Two]] now." });
    file.addTopic({ 2, "Two", "Second." });
    tavo::HelpWindow window;
    window.showTopic(*file.find(1), file);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* text = window.findChild<QTextBrowser*>("HelpText");
    // The text needs the focus first; Tab then moves to the next link in a QTextBrowser, here the
    // only one.
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    // The first "Two" is the link's text and the second the topic it leads to. The comparison is
    // repeated for a while, since the description may follow the key press late.
    QTRY_COMPARE(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Description), QString("Link Two, to Two"));
}

// The category, offset and length columns are there for the program, not
// for the reader.
void AccessibilityTest::gridShowsItsVisibleColumnsOnly()
{
    TMainForm& form = start();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(form.TopicsStringGrid);
    // Null for an item that is not a table, hence the check before its first use.
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 2);
    // The header is not counted as a row, so row 1 of the accessible table is row 1 of the model
    // in the comparisons below.
    QCOMPARE(table->rowCount(), form.viewCount());
    QCOMPARE(table->columnDescription(0), QString("Topic ID"));
    QCOMPARE(table->columnDescription(1), QString("Topic Title"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), form.TopicsStringGrid->model()->index(1, 0).data().toString());
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), form.TopicsStringGrid->model()->index(1, 1).data().toString());
    // Column 2 exists in the model but not for the reader: asking for it must give no cell.
    QVERIFY(!table->cellAt(1, 2));
    QStringList texts;
    for (int i = 0; i < grid->childCount(); ++i)
        texts << grid->child(i)->text(QAccessible::Name);
    // The hidden value is read from the model, where column 3 is still present, and must not turn
    // up among the children.
    const QString offset = form.TopicsStringGrid->model()->index(1, 3).data().toString();
    // contains() on a string list compares whole entries, so a title with a "1" in it does no
    // harm; only a cell or header that reads exactly "1" or "5" fails.
    QVERIFY2(!texts.contains(offset) && !texts.contains("1") && !texts.contains("5"), qPrintable(texts.join('|')));
}

void AccessibilityTest::splitterAndStatusBarHaveRoles_data()
{
    QTest::addColumn<QString>("object");
    // Held as an int, so that a mismatch is printed as two plain numbers.
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("splitter") << "Splitter" << int(QAccessible::Splitter) << "Topics and topic text";
    // The splitter and its handle are separate widgets with separate roles: the handle is the
    // Separator, the widget around both panes the Splitter.
    QTest::newRow("splitter handle") << "SplitterHandle" << int(QAccessible::Separator) << "Divider between topics and topic text";
    QTest::newRow("status bar") << "StatusBar" << int(QAccessible::StatusBar) << "Status bar";
    QTest::newRow("list panel") << "StatusPanel0" << int(QAccessible::StaticText) << "List";
    // clang-format on
}

// A reader says what the divider and the status bar are, not "unknown".
void AccessibilityTest::splitterAndStatusBarHaveRoles()
{
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, name);
    TMainForm& form = start(true);
    QWidget* widget = form.findChild<QWidget*>(object);
    QVERIFY2(widget, qPrintable(object));
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(item && item->isValid());
    QCOMPARE(int(item->role()), role);
    QCOMPARE(item->text(QAccessible::Name), name);
    QVERIFY(!item->text(QAccessible::Description).isEmpty());
}

void AccessibilityTest::toolButtonsTellTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    // clang-format off
    QTest::newRow("save") << "SaveSpeedButton" << "Save (Ctrl+S)";
    QTest::newRow("copy") << "CopySpeedButton" << "Copy (Ctrl+Shift+C)";
    QTest::newRow("print") << "PrintSpeedButton" << "Print (Ctrl+P)";
    QTest::newRow("find") << "FindSpeedButton" << "Find (Ctrl+F)";
    QTest::newRow("zoom") << "ZoomSpeedButton" << "Zoom (F5)";
    // clang-format on
}

void AccessibilityTest::toolButtonsTellTheirKeys()
{
    QFETCH(QString, button);
    QFETCH(QString, tip);
    TMainForm& form = start();
    QToolButton* shown = form.findChild<QToolButton*>(button);
    // start() has left a topic shown, and with one shown these buttons have to be enabled.
    QVERIFY(shown && shown->isEnabled());
    QCOMPARE(shown->toolTip(), tip);
}

void AccessibilityTest::exitAndCopyTopicKeys()
{
    TMainForm& form = start();
    QCOMPARE(form.FileExit->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(form.FileCopy->shortcut(), QKeySequence("Ctrl+Shift+C"));
    // Emptied first, so that text found afterwards can only have come from the key press.
    QGuiApplication::clipboard()->clear();
    // The key is pressed in the grid and not in the topic text, which shows that the shortcut
    // copies the topic wherever the focus is between the two.
    form.TopicsStringGrid->setFocus();
    QTest::keyClick(form.TopicsStringGrid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), form.CurrentTopic->shownText());
    QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    // Comes last, because the window is closed by it and nothing more can be tried.
    QTest::keyClick(form.TopicsStringGrid, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!form.isVisible());
}

void AccessibilityTest::dialogsHaveMnemonics_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("configuration") << "ConfigForm";
    QTest::newRow("find") << "FindForm";
    QTest::newRow("about") << "AboutForm";
}

// Every button, box and tab of the dialog has a mnemonic of its own.
void AccessibilityTest::dialogsHaveMnemonics()
{
    QFETCH(QString, dialog);
    start();
    // The dialog is not shown for this test. Captions can be read from hidden widgets, and
    // findChildren() doesn't ask for visibility, so one pass covers all the pages.
    QWidget* window = dialog == "ConfigForm" ? static_cast<QWidget*>(s->windows->ConfigForm)
        : dialog == "FindForm"               ? static_cast<QWidget*>(s->windows->FindForm)
                                             : static_cast<QWidget*>(s->windows->AboutForm);
    QStringList texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!qobject_cast<QTabBar*>(button->parent()))
            texts << button->text();
    if (auto* tabs = window->findChild<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            texts << label->text();
    QStringList without;
    QMap<QChar, QStringList> byKey;
    for (const QString& text : texts) {
        // For "&Ok" the ampersand is at 0 and the key is "o". An ampersand at the very end has no
        // letter after it and counts as no mnemonic. Lower case is used because Alt with a letter
        // doesn't tell "O" from "o".
        const qsizetype amp = text.indexOf('&');
        if (amp < 0 || amp + 1 >= text.size())
            without << text;
        else
            byKey[text.at(amp + 1).toLower()] << text;
    }
    QVERIFY2(without.isEmpty(), qPrintable(without.join('|')));
    // Two captions under one letter fail even when they are on different pages, and the message
    // shows both of them.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        // The two "Browse..." buttons sit on one page with one key each.
        QVERIFY2(it.value().size() == 1, qPrintable(it.value().join('|')));
    }
}

QTEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
