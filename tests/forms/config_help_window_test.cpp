// The configuration dialog, the about box and help, reached through the real
// main window's Options and Help menus.

#include "support/main_window_fixture.h"

#include "forms/about_window.h"
#include "forms/configuration_window.h"
#include "forms/find_window.h"
#include "help/help_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWhatsThis>

#include <functional>

using namespace forms;

namespace {

// The visible entries of the List menu from the top, "-" for a separator.
QStringList listMenuEntries(TMainForm& form)
{
    // Hidden actions are left out, so the result is what a user would see, in menu order.
    QStringList entries;
    for (QAction* action : form.ListMenu->actions())
        if (action->isVisible())
            entries << (action->isSeparator() ? QString("-") : action->text());
    return entries;
}

// The help window, when a full topic has been shown.
tavo::HelpWindow* shownHelpWindow()
{
    // A help window that was hidden still exists among the top-level widgets, so visibility is
    // tested as well as the type. The tests hide the window after each look, and a later hit then
    // means a new showing.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<tavo::HelpWindow*>(window); help && help->isVisible())
            return help;
    return nullptr;
}

// The ways to end the configuration dialog. Ok is the one that applies the edits; the other three
// have to leave everything as it was.
enum class Closing { Ok, Cancel, Escape, CloseBox };

} // namespace

// Lets a Closing travel in a test data column, which stores its values as QVariant. It has to
// stand at global scope, after the enum.
Q_DECLARE_METATYPE(Closing)

class ConfigHelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void configurationItem();
    void okTakesEffectAtOnce_data();
    void okTakesEffectAtOnce();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();
    void startupFontSizeSizesTheRows();
    void emptyLocationKeepsTheListMenu();
    void changeShowsTheTopicOfTheCurrentRow_data();
    void changeShowsTheTopicOfTheCurrentRow();
    void codePageAppliesAtOnce();
    void helpMenu_data();
    void helpMenu();
    void aboutShowsTheVersion();

private:
    // A/ holds A1.LST (the start-up list) and A2.LST, B/ holds B1.LST; the
    // list location is A. With `help` the program finds a help file.
    TMainForm& start(bool help = true, const QByteArray& moreConfig = {});
    // Options > Configuration...: `edit` runs while the dialog is shown, then
    // the dialog is closed as `closing` says.
    void runConfiguration(const std::function<void(TConfigForm&)>& edit, Closing closing = Closing::Ok);

    QString dirA() const { return s->listPath("A"); }
    QString dirB() const { return s->listPath("B"); }

    std::unique_ptr<Session> s;
    // Shared by all tests and filled once in initTestCase(), whereas the session is made anew for
    // each test.
    QTemporaryDir m_helpDir;
};

// Writes one short topic for each context number the program uses, for example "@topic 1000 Topic
// 1000" followed by "Text.", so that no help request fails for want of a topic.
void ConfigHelpWindowTest::initTestCase()
{
    QApplication::setApplicationName("TAVO Viewer");
    QVERIFY(m_helpDir.isValid());
    QByteArray text;
    for (int context : tavo::kProgramHelpContexts)
        text += "@topic " + QByteArray::number(context) + " Topic " + QByteArray::number(context) + "\nText.\n";
    writeFile(m_helpDir.filePath("TAVOVIEW.HLP"), text);
}

// All three lists have the same content; the tests tell the folders apart by file name alone.
void ConfigHelpWindowTest::init()
{
    s = std::make_unique<Session>();
    writeFile(s->listPath("A/A1.LST"), sampleList());
    writeFile(s->listPath("A/A2.LST"), sampleList());
    writeFile(s->listPath("B/B1.LST"), sampleList());
}

void ConfigHelpWindowTest::cleanup()
{
    // A pop-up left open by an F1 test is taken down before the windows it belongs to.
    QWhatsThis::hideText();
    s.reset();
}

// The help file and the ini file are both set before the session starts, since the window is built
// from them.
TMainForm& ConfigHelpWindowTest::start(bool help, const QByteArray& moreConfig)
{
    // MISSING.HLP is not written anywhere, so asking for it gives the program no help file.
    s->helpFile = m_helpDir.filePath(help ? "TAVOVIEW.HLP" : "MISSING.HLP");
    // moreConfig comes last and has no section line of its own, so its keys still fall under
    // [Config]. Each of its entries needs its own line end.
    s->writeIni("[Config]\naskexit=0\ndefstartupdir=" + QFile::encodeName(dirA())
        + "\ndefstartuplist=" + QFile::encodeName(dirA() + "/A1.LST") + "\n" + moreConfig);
    return s->start();
}

// Triggering the menu item blocks until the dialog is closed, so the edits are queued beforehand
// with a timer of 0 ms, which fires inside the dialog's own event loop. A failed check in here
// returns to the calling test, which goes on, though the test is marked as failed.
void ConfigHelpWindowTest::runConfiguration(const std::function<void(TConfigForm&)>& edit, Closing closing)
{
    TConfigForm& dialog = *s->windows->ConfigForm;
    bool shown = false;
    QTimer::singleShot(0, &dialog, [&] {
        // Stays false if the dialog never came up or was not modal, and the check after the
        // trigger then reports it.
        shown = dialog.isVisible() && dialog.isModal();
        if (shown) {
            // A failed check inside edit leaves only that lambda, so the dialog is still closed by
            // the switch below.
            edit(dialog);
            switch (closing) {
            case Closing::Ok: QTest::mouseClick(dialog.OkButton, Qt::LeftButton); break;
            case Closing::Cancel: QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); break;
            case Closing::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
            case Closing::CloseBox: dialog.close(); break;
            }
        }
        // Without this a dialog that did not react to its button or key would keep the trigger
        // below from returning.
        if (dialog.isVisible()) {
            qWarning("the configuration dialog stayed open");
            dialog.reject(); // never leave the test waiting
        }
    });
    s->form().OptionsConfiguration->trigger();
    QVERIFY2(shown, "Options > Configuration... showed no modal dialog");
    QVERIFY(!dialog.isVisible());
    s->reactivate();
}

void ConfigHelpWindowTest::configurationItem()
{
    TMainForm& form = start();
    // The positions are counted from the end: the item itself is last, its separator second to
    // last, the index file entry third to last.
    const QList<QAction*> items = form.OptionsMenu->actions();
    QVERIFY(!items.isEmpty());
    QAction* item = items.last();
    QCOMPARE(item, form.OptionsConfiguration);
    QCOMPARE(item->objectName(), QString("OptionsConfiguration"));
    QCOMPARE(item->text(), QString("&Configuration..."));
    QCOMPARE(item->statusTip(), QString("Configure the program"));
    // After "Create new indexfile" and its separator.
    QVERIFY(items.indexOf(form.OptionsMenuSeparator1) == items.size() - 2);
    QVERIFY(items.indexOf(form.OptionsCreateindexfile) == items.size() - 3);
    QVERIFY(item->isVisible() && item->isEnabled());

    // Each showing is filled from the settings afresh.
    runConfiguration(
        [&](TConfigForm& dialog) {
            QCOMPARE(dialog.windowTitle(), QString("Configuration"));
            QCOMPARE(dialog.Config_DefStartupDir->text(), dirA());
            QVERIFY(dialog.Config_DefStartupCustom->isChecked());
            QCOMPARE(dialog.Config_DefStartupList->text(), dirA() + "/A1.LST");
            QVERIFY(!dialog.Config_AskExit->isChecked());
            // The text is typed and then cancelled; the second showing must read the folder from
            // the settings again and not keep what was left in the field.
            dialog.Config_DefStartupDir->setText("typed, then cancelled");
        },
        Closing::Cancel);
    runConfiguration([&](TConfigForm& dialog) { QCOMPARE(dialog.Config_DefStartupDir->text(), dirA()); }, Closing::Cancel);
    // Nothing else may have popped up on the way. The other tests end with the same check.
    QCOMPARE(s->dialogs.shown(), QStringList());
}

// Each row gives what is typed into the dialog and then what must follow from it: the current
// folder, the List menu and whether the topic was shown again.
void ConfigHelpWindowTest::okTakesEffectAtOnce_data()
{
    QTest::addColumn<QString>("location"); // "A/..." and "B/..." stand for the two folders
    QTest::addColumn<bool>("formatting");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("current"); // "A", "B" or "program"
    QTest::addColumn<QStringList>("listMenu");
    QTest::addColumn<bool>("reloaded");

    // The menu shows the extension in lower case, though the files are named A1.LST and A2.LST.
    // A3.LST, written while the test runs, is not in this list, which proves that an unchanged
    // location leaves the menu alone.
    const QStringList keptA { "A1.lst", "A2.lst", "-", "&Other..." };
    const QStringList ofB { "B1.lst", "-", "&Other..." };
    // Without any list in the folder the one entry left is named "&Open..." instead of
    // "&Other...".
    const QStringList none { "&Open..." };
    // Pressing Ok with nothing changed must not rebuild the menu or replace the topic.
    QTest::newRow("nothing changed") << "A" << true << 8 << "A" << keptA << false;
    QTest::newRow("another location") << "B" << true << 8 << "B" << ofB << false;
    QTest::newRow("relative location with a slash") << "relative B/" << true << 8 << "B" << ofB << false;
    QTest::newRow("location emptied") << "" << true << 8 << "program" << none << false;
    // The program's folder becomes the current one, as for an emptied location, but the typed
    // folder stays in the settings.
    QTest::newRow("location that does not exist") << "A/missing" << true << 8 << "program" << none << false;
    // Only the formatting and the font size replace the shown topic; a new location alone does
    // not.
    QTest::newRow("formatting off") << "A" << false << 8 << "A" << keptA << true;
    QTest::newRow("larger font") << "A" << true << 14 << "A" << keptA << true;
    QTest::newRow("everything") << "B" << false << 11 << "B" << ofB << true;
}

void ConfigHelpWindowTest::okTakesEffectAtOnce()
{
    QFETCH(QString, location);
    QFETCH(bool, formatting);
    QFETCH(int, fontSize);
    QFETCH(QString, current);
    QFETCH(QStringList, listMenu);
    QFETCH(bool, reloaded);

    TMainForm& form = start();
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    clickRow(form, 2); // topic 1000, whose first line is highlighted
    QCOMPARE(form.currentTopicId(), QString("1000"));
    // The marks with formatting on are kept for comparison. The first line has to be highlighted
    // to begin with, or switching the formatting off would prove nothing.
    const QStringList formatted = formatMasks(*pane(form));
    QVERIFY(formatted.value(0).startsWith('B'));
    // A list that came after the List menu was built shows only if it is built again.
    writeFile(dirA() + "/A3.LST", sampleList());
    QDir::setCurrent(s->listDir()); // a relative location is taken from the current directory
    // Made after the click on the row, so that it counts only the replacements caused by the
    // dialog.
    QSignalSpy paneChanges(pane(form), &tavo::TopicPane::topicReplaced);

    // Turns the row's short form into what is typed: "relative B/" becomes "B/", "A/missing"
    // becomes the path of A followed by "/missing", and an empty location stays empty.
    QString typed = location;
    if (typed.startsWith("relative "))
        typed = typed.mid(9);
    else if (typed.startsWith('A') || typed.startsWith('B'))
        typed = (typed[0] == 'A' ? dirA() : dirB()) + typed.mid(1);
    runConfiguration([&](TConfigForm& dialog) {
        dialog.Config_DefStartupDir->setText(typed);
        dialog.Config_TopicFormatting->setChecked(formatting);
        // The first entry of the box is 8 points, so the index is the size less 8: 14 points is
        // entry 6.
        dialog.Config_FontSize->setCurrentIndex(fontSize - 8);
    });

    // Applies to the process as well as to the window: both the current directory and the window's
    // list folder must have moved here.
    const QString expected = current == "A" ? dirA()
        : current == "B"                    ? dirB()
                                            : QDir::cleanPath(QCoreApplication::applicationDirPath());
    QCOMPARE(QDir::currentPath(), expected);
    QCOMPARE(form.listDirectory(), expected + '/');
    // A folder that does not exist is kept for when it does, and said to be missing.
    const bool missing = location.endsWith("missing");
    // A folder that exists is stored as its full path, so "B/" is kept as the path of B without
    // the slash. An empty location is stored as empty, not as the program's folder.
    QCOMPARE(QString::fromStdString(form.settings().defstartupdir),
        missing                    ? typed
            : current == "program" ? QString()
                                   : expected);
    if (missing)
        QCOMPARE(form.statusPanelText(2), QString("List folder \"%1\" not found").arg(typed));
    QCOMPARE(listMenuEntries(form), listMenu);

    // The signal may come more than once for one change, so only its presence is compared.
    QCOMPARE(paneChanges.size() > 0, reloaded);
    // The open list and its topic survive a change of the location.
    QCOMPARE(form.currentTopicId(), QString("1000"));
    if (formatting)
        QCOMPARE(formatMasks(*pane(form)), formatted);
    else
        QCOMPARE(formatMasks(*pane(form)), plainMasks(pane(form)->shownText()));

    QCOMPARE(form.settings().topicfontsize, fontSize);
    QCOMPARE(pane(form)->font().pointSize(), fontSize);
    QCOMPARE(grid(form)->font().pointSize(), fontSize);
    // A row is 9 pixels taller than the point size: 17 for 8 points, 23 for 14. Row 4 is checked
    // too, to show that the change is not limited to the first row.
    QCOMPARE(grid(form)->rowHeight(0), fontSize + 9);
    QCOMPARE(grid(form)->rowHeight(4), fontSize + 9);
    QCOMPARE(s->dialogs.shown(), QStringList());
}

void ConfigHelpWindowTest::closingWithoutOkChangesNothing_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("Cancel") << Closing::Cancel;
    QTest::newRow("Escape") << Closing::Escape;
    QTest::newRow("close box") << Closing::CloseBox;
}

void ConfigHelpWindowTest::closingWithoutOkChangesNothing()
{
    QFETCH(Closing, closing);
    TMainForm& form = start();
    // Put in the folder before the dialog opens, so that a List menu rebuilt by mistake would show
    // a third list.
    writeFile(dirA() + "/A3.LST", sampleList());
    const QStringList menuBefore = listMenuEntries(form);
    const QString cwdBefore = QDir::currentPath();
    QSignalSpy paneChanges(pane(form), &tavo::TopicPane::topicReplaced);

    // Every value set here differs from the one the program started with, so each setting that
    // slipped through would be seen in the checks below.
    runConfiguration(
        [&](TConfigForm& dialog) {
            dialog.Config_DefStartupDir->setText(dirB());
            dialog.Config_DefStartupLast->setChecked(true);
            dialog.Config_AskExit->setChecked(true);
            dialog.Config_TopicFormatting->setChecked(false);
            dialog.Config_DontUseIndexFile->setChecked(true);
            // Entry 6 is 14 points, while the settings must still say 8 afterwards.
            dialog.Config_FontSize->setCurrentIndex(6);
        },
        closing);

    const tavo::Settings& settings = form.settings();
    QCOMPARE(QString::fromStdString(settings.defstartupdir), dirA());
    QCOMPARE(QString::fromStdString(settings.defstartuplist), dirA() + "/A1.LST");
    QVERIFY(!settings.reloadlastopenlist);
    QVERIFY(!settings.askexit);
    QVERIFY(settings.topicformatting);
    QVERIFY(!settings.dontuseindexfile);
    QCOMPARE(settings.topicfontsize, 8);
    QCOMPARE(QDir::currentPath(), cwdBefore);
    QCOMPARE(form.listDirectory(), dirA() + '/');
    QCOMPARE(listMenuEntries(form), menuBefore);
    QCOMPARE(paneChanges.size(), 0);
    QCOMPARE(pane(form)->font().pointSize(), 8);
    // Still the height for 8 points, 8 + 9.
    QCOMPARE(grid(form)->rowHeight(0), 17);
}

// The size from the ini file must reach the pane, the grid and the row height at the start,
// without the dialog having been opened.
void ConfigHelpWindowTest::startupFontSizeSizesTheRows()
{
    TMainForm& form = start(true, "topicfontsize=12\n");
    QCOMPARE(pane(form)->font().pointSize(), 12);
    QCOMPARE(grid(form)->font().pointSize(), 12);
    // 12 + 9, by the same rule as after a change in the dialog.
    QCOMPARE(grid(form)->rowHeight(0), 21);
    runConfiguration([](TConfigForm& dialog) { QCOMPARE(dialog.Config_FontSize->currentText(), QString("12")); },
        Closing::Cancel);
}

// No location before and after: the program's folder becomes the current
// one, but the List menu keeps the items it was built with.
void ConfigHelpWindowTest::emptyLocationKeepsTheListMenu()
{
    // With no folder in the settings the window takes the current directory, so it has to be A
    // before the start.
    QDir::setCurrent(dirA());
    s->writeIni("[Config]\naskexit=0\n");
    TMainForm& form = s->start();
    QCOMPARE(form.listDirectory(), dirA() + '/');
    const QStringList built { "A1.lst", "A2.lst", "-", "&Other..." };
    QCOMPARE(listMenuEntries(form), built);
    writeFile(dirA() + "/A3.LST", sampleList());

    // Ok with the field left empty is no change of location, so the menu stays. The row "location
    // emptied" above goes from A to empty, and there the menu is rebuilt.
    runConfiguration([](TConfigForm& dialog) { QCOMPARE(dialog.Config_DefStartupDir->text(), QString()); });
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    QCOMPARE(QDir::currentPath(), program);
    QCOMPARE(form.listDirectory(), program + '/');
    QCOMPARE(listMenuEntries(form), built);
    QCOMPARE(form.settings().defstartupdir, std::string());
}

// A change of either setting brings up the topic, and Ok without a change does not.
void ConfigHelpWindowTest::changeShowsTheTopicOfTheCurrentRow_data()
{
    QTest::addColumn<bool>("formatting");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("shown");
    QTest::newRow("formatting") << false << 8 << true;
    QTest::newRow("font size") << true << 9 << true;
    QTest::newRow("neither") << true << 8 << false;
}

// A list open, no topic shown yet: a change of the formatting or the font
// size shows the topic of the current row.
// The grid and the shown topic are decoded anew on "Ok", and the choice is
// stored at exit.
void ConfigHelpWindowTest::codePageAppliesAtOnce()
{
    // The bytes A1, 81 and C4 stand for different characters in the two code pages. The literal is
    // split after \xA1 because the following "a" is a hexadecimal digit and would be read as part
    // of the escape.
    writeFile(s->listPath("A/A1.LST"),
        joinLines({ "Header", separator('B', "7000"),
            "INT 70 - Garc\xA1"
            "a",
            "f\x81r \xC4\xC4" }));
    TMainForm& form = start();
    // Two rows are the list info row and the one topic, which makes row 1 topic 7000.
    QTRY_COMPARE(form.viewCount(), 2);
    clickRow(form, 1);
    const QString dos = QString::fromUtf8("INT 70 - Garc\u00EDa");
    QCOMPARE(grid(form)->model()->index(1, 1).data().toString(), dos);
    // The shown text starts with the title; the separator line is not part of it. In the DOS code
    // page A1 is an accented i, 81 a u with two dots and C4 a horizontal line.
    QCOMPARE(pane(form)->shownText(), dos + QString::fromUtf8("\nf\u00FCr \u2500\u2500\n"));

    runConfiguration([](TConfigForm& dialog) {
        // DOS must be the choice at the start, or the click below would change nothing.
        QVERIFY(dialog.Config_CodePageDos->isChecked());
        QTest::mouseClick(dialog.Config_CodePageWindows, Qt::LeftButton);
    });
    const QString windows = QString::fromUtf8("INT 70 - Garc\u00A1a");
    QCOMPARE(grid(form)->model()->index(1, 1).data().toString(), windows);
    // The same bytes read as Windows text: A1 is an inverted exclamation mark, 81 the control
    // character U+0081 and C4 an A with two dots. Grid and pane must both have changed without the
    // list being opened again.
    QCOMPARE(pane(form)->shownText(), windows + QString::fromUtf8("\nf\u0081r \u00C4\u00C4\n"));
    QCOMPARE(form.currentTopicId(), QString("7000"));
    QCOMPARE(form.settings().listcodepage, 1252);
    form.close();
    // Read after the window was closed, since the settings are written then.
    QCOMPARE(s->iniValue("Config/listcodepage").toString(), QString("1252"));
}

// Starts with a list open and no topic shown, then lets the dialog decide whether the topic of the
// current row appears.
void ConfigHelpWindowTest::changeShowsTheTopicOfTheCurrentRow()
{
    QFETCH(bool, formatting);
    QFETCH(int, fontSize);
    QFETCH(bool, shown);
    // With both keys at 0 neither the start nor a single click loads a topic, which leaves the
    // pane empty for the test.
    TMainForm& form = start(true, "autofirsttopicload=0\nsingleclickview=0\n");
    QCOMPARE(gridIdentifiers(form), kSampleIds);
    clickRow(form, 3); // moves the row, loads nothing
    QVERIFY(!form.topicIsShown());

    runConfiguration([&](TConfigForm& dialog) {
        dialog.Config_TopicFormatting->setChecked(formatting);
        dialog.Config_FontSize->setCurrentIndex(fontSize - 8);
    });
    QCOMPARE(form.topicIsShown(), shown);
    QCOMPARE(form.currentTopicId(), shown ? QString("2100") : QString());
    // The two sides are compared as truth values, so the row "neither" also demands that the text
    // of 2100 is absent.
    QCOMPARE(pane(form)->shownText().startsWith("INT 21 - DOS - PRINT"), shown);
}

void ConfigHelpWindowTest::helpMenu_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("help file") << true;
    QTest::newRow("no help file") << false;
}

// Runs the same steps with and without a help file, and most checks compare with `present`.
// Without the file the program must hide its help entries and ignore F1 silently instead of
// reporting an error.
void ConfigHelpWindowTest::helpMenu()
{
    QFETCH(bool, present);
    TMainForm& form = start(present);
    QCOMPARE(form.helpAndDialogs().helpAvailable(), present);
    // Counts the topics shown in the help window and those shown as pop-ups, so it also catches
    // help that leaves no window behind.
    QSignalSpy topics(&form.helpAndDialogs().help(), &tavo::HelpSystem::topicShown);

    // The last menu of the bar: "&Help index...", a separator, "&About".
    QVERIFY(form.HelpMenu);
    QCOMPARE(form.menuBar()->actions().last(), form.HelpMenu->menuAction());
    QCOMPARE(form.HelpMenu->objectName(), QString("HelpMenu"));
    QCOMPARE(form.HelpMenu->title(), QString("&Help"));
    const QList<QAction*> items = form.HelpMenu->actions();
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    QCOMPARE(items, (QList<QAction*> { form.HelpHelpindex, form.HelpMenuSeparator1, form.HelpAbout }));
    QVERIFY(form.HelpMenuSeparator1->isSeparator());
    QCOMPARE(form.HelpMenuSeparator1->objectName(), QString("HelpMenuSeparator1"));
    QCOMPARE(form.HelpHelpindex->text(), QString("&Help index..."));
    QCOMPARE(form.HelpHelpindex->statusTip(), QString("Show help index"));
    QCOMPARE(form.HelpHelpindex->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(form.HelpAbout->text(), QString("&About"));
    QCOMPARE(form.HelpAbout->statusTip(), QString("About this program"));

    // Started, the window has not read the help file.
    QVERIFY(!form.helpAndDialogs().help().loaded());

    // F1 in the main window, before the Help menu ever opened.
    grid(form)->setFocus();
    // Sent to the grid and not to the window, because that is where the focus is in normal use.
    // The shortcut has to work before the menu was opened for the first time.
    QTest::keyClick(grid(form), Qt::Key_F1);
    tavo::HelpWindow* window = shownHelpWindow();
    QCOMPARE(window != nullptr, present);
    if (window) {
        // 1000 is the context that the help index opens with.
        QCOMPARE(window->shownContext(), 1000);
        window->hide();
        s->reactivate();
    }
    QCOMPARE(topics.size(), present ? 1 : 0);

    // The menu adjusts its entries when it is about to open, so the signal is sent by hand in
    // place of a real pop-up. Without the file only "&About" stays visible.
    emit form.HelpMenu->aboutToShow();
    QCOMPARE(form.HelpHelpindex->isVisible(), present);
    QCOMPARE(form.HelpHelpindex->isEnabled(), present);
    QCOMPARE(form.HelpMenuSeparator1->isVisible(), present);
    QVERIFY(form.HelpAbout->isVisible() && form.HelpAbout->isEnabled());

    // A request that still arrives is dropped without a word.
    form.HelpHelpindex->trigger();
    QCOMPARE(shownHelpWindow() != nullptr, present);
    if (QWidget* shown = shownHelpWindow()) {
        shown->hide();
        s->reactivate();
    }

    // The configuration dialog: a caption help button and pop-ups only with the file.
    TConfigForm& config = *s->windows->ConfigForm;
    QCOMPARE(config.windowFlags().testFlag(Qt::WindowContextHelpButtonHint), present);
    // Forgets the topics shown from the main window, so that the count below belongs to the dialog
    // alone.
    topics.clear();
    runConfiguration(
        [&](TConfigForm& dialog) {
            // A control on a hidden page cannot take the focus, so its page is brought to the
            // front before F1 is pressed.
            dialog.PageControl->setCurrentWidget(dialog.SettingsPage);
            dialog.Config_AskExit->setFocus();
            QTest::keyClick(dialog.Config_AskExit, Qt::Key_F1);
            dialog.PageControl->setCurrentWidget(dialog.StartupPage);
            dialog.Config_DefStartupDir->setFocus();
            QTest::keyClick(dialog.Config_DefStartupDir, Qt::Key_F1);
            // Help must not close the dialog it was asked from.
            QVERIFY(dialog.isVisible());
        },
        Closing::Cancel);
    QCOMPARE(topics.size(), present ? 2 : 0);
    if (present) {
        // The value pairs are the context and the pop-up mark, in the order in which the keys were
        // pressed: first the settings page, then the start-up page.
        QCOMPARE(topics[0], (QVariantList { 1103, true }));
        QCOMPARE(topics[1], (QVariantList { 1101, true }));
    }

    // The find dialog has no help of its own.
    TFindForm& find = *s->windows->FindForm;
    topics.clear();
    find.show();
    QVERIFY(QTest::qWaitForWindowExposed(&find));
    // focusWidget() is null when no child has had the focus; the key then goes to the dialog
    // itself.
    QWidget* focused = find.focusWidget() ? find.focusWidget() : &find;
    QTest::keyClick(focused, Qt::Key_F1);
    find.hide();
    QCOMPARE(topics.size(), 0);
    QVERIFY(!shownHelpWindow());

    QCOMPARE(s->dialogs.shown(), QStringList());
}

void ConfigHelpWindowTest::aboutShowsTheVersion()
{
    // Started with the help file present, so that the lack of topics at the end is not due to a
    // file that could not be found.
    TMainForm& form = start();
    TAboutForm& about = *s->windows->AboutForm;
    QSignalSpy topics(&form.helpAndDialogs().help(), &tavo::HelpSystem::topicShown);
    bool shown = false;
    // The about box is modal too, so the same timer is used as in runConfiguration(): it fires
    // while the trigger below is still waiting.
    QTimer::singleShot(0, &about, [&] {
        shown = about.isVisible() && about.isModal();
        if (shown) {
            // The about box has no help, help file or not.
            QTest::keyClick(about.focusWidget() ? about.focusWidget() : &about, Qt::Key_F1);
            QVERIFY(about.isVisible());
            QCOMPARE(about.windowTitle(), QString("About"));
            QCOMPARE(about.Title->text(), QString("TAVO Viewer"));
            // The version of the build, through the version table.
            QCOMPARE(about.Version->text(), QString("Version " TAVO_PROJECT_VERSION));
            QVERIFY(about.Copyright->text().startsWith("Copyright"));
            QVERIFY(!about.Comments->text().isEmpty());
            QTest::mouseClick(about.OkButton, Qt::LeftButton);
        }
        // Ends the box if the button did not or if F1 left it in an odd state, so that the trigger
        // can return.
        if (about.isVisible())
            about.reject();
    });
    // Sent before the trigger, as the menu would do when a user opens it.
    emit form.HelpMenu->aboutToShow();
    form.HelpAbout->trigger();
    QVERIFY2(shown, "Help > About showed no modal box");
    QVERIFY(!about.isVisible());
    QCOMPARE(topics.size(), 0);
    QVERIFY(!shownHelpWindow());
    QCOMPARE(s->dialogs.shown(), QStringList());
}

// Creates the QApplication that the widgets need, then runs the tests in the order of their
// declaration.
QTEST_MAIN(ConfigHelpWindowTest)
#include "config_help_window_test.moc"
