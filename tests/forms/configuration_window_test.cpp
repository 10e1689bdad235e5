// The configuration dialog on its own, against a stand-in for the main window.

#include "forms/configuration_window.h"
#include "shell/fake_config_host.h"
#include "help/help_system.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWhatsThis>

#include <memory>

using namespace tavo;

// Builds the dialog afresh for each test row, works its controls with clicks, keys and setters,
// then reads back what a fake host recorded. makeForm ties the form to the host, the scripted
// dialogs and the help system, and showForm puts it on screen. Tests that need particular settings
// store them in the host before makeForm. The process's current directory is shared by all rows,
// so init puts it back each time. A function ending in _data supplies the rows for the test of the
// same name.
class ConfigFormTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // A clean path without a trailing slash, because the tests compare it with stored text and
    // append the slash themselves.
    QString m_lists;
    // Pressing Ok moves the whole process into the chosen location, so the starting directory is
    // remembered here and restored before each row.
    QString m_startDir;
    QString m_helpPath;
    // Host, dialogs and help system are declared ahead of the form they are attached to. Members
    // are destroyed in reverse order, so the form goes first.
    FakeConfigHost m_host;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<HelpSystem> m_help;
    std::unique_ptr<TConfigForm> m_form;

    // The host's help flag and the help file are switched together, so the form finds the same
    // answer in both. Without help a HelpSystem still exists, but on a path where no file was
    // created.
    void makeForm(bool withHelp = true)
    {
        m_host.help = withHelp;
        m_help = std::make_unique<HelpSystem>(withHelp ? m_helpPath : m_root.filePath("MISSING.HLP"));
        m_form = std::make_unique<TConfigForm>();
        // The form receives a bare pointer; m_help remains the owner and has to live as long as
        // the form is in use.
        m_form->attach(m_host, m_dialogs, m_help.get());
    }

    // Radio buttons and check boxes answer on their box and text only.
    static void clickBox(QAbstractButton* button)
    {
        // The point 6 pixels from the left edge falls on the box itself. The default click goes to
        // the middle of the widget, which in a wide one can lie beyond the text and change
        // nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // A failing QVERIFY leaves just this helper. The failure is recorded, but the calling test
    // carries on with its next line.
    void showForm()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

private slots:
    // Prepares the files shared by all rows: an empty PORTS.LST that merely has to exist, and a
    // help file with one topic for every context the program uses.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_startDir = QDir::currentPath();
        m_lists = QDir::cleanPath(m_root.path()) + "/lists";
        QVERIFY(QDir().mkpath(m_lists));
        QFile list(m_lists + "/PORTS.LST");
        QVERIFY(list.open(QIODevice::WriteOnly));
        m_helpPath = m_root.filePath("TAVOVIEW.HLP");
        QFile help(m_helpPath);
        QVERIFY(help.open(QIODevice::WriteOnly));
        // Each context becomes a two-line topic, for example "@topic 1103 Topic" followed by
        // "Text.", so F1 has something to find for each number.
        for (int context : kProgramHelpContexts)
            help.write(QByteArray("@topic ") + QByteArray::number(context) + " Topic\nText.\n");
    }

    // Runs before every data row, not just once per test function, so recorded calls and scripted
    // answers cannot leak from one row into the next.
    void init()
    {
        m_host = FakeConfigHost();
        // Has to follow the assignment above, which replaces the whole host and would wipe the
        // directory again.
        m_host.programDir = m_root.path().toStdString();
        m_dialogs = ScriptedDialogs();
        QDir::setCurrent(m_startDir);
    }

    // The form goes before the help system it points to. The help pop-up belongs to the
    // application rather than to the form, so it is closed separately.
    void cleanup()
    {
        m_form.reset();
        m_help.reset();
        QWhatsThis::hideText();
    }

    // Leaves the temporary folder before m_root's destructor removes it; the last row may have
    // made it the current directory.
    void cleanupTestCase() { QDir::setCurrent(m_startDir); }

    // The radio button follows from two settings: reloadLast wins over any stored list, otherwise
    // an empty list means none and a non-empty one means custom.
    void filledFromTheSettings_data()
    {
        QTest::addColumn<bool>("reloadLast");
        QTest::addColumn<QString>("startupList");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("listText");
        // clang-format off
        QTest::newRow("none") << false << "" << "Config_DefStartupNone" << "";
        QTest::newRow("last opened, whatever is stored") << true << "/x/PORTS.LST" << "Config_DefStartupLast" << "";
        QTest::newRow("custom") << false << "/x/PORTS.LST" << "Config_DefStartupCustom" << "/x/PORTS.LST";
        // clang-format on
    }
    // Some settings are moved away from their defaults and others left alone, so both a stored
    // value and a default must show up in the right control.
    void filledFromTheSettings()
    {
        QFETCH(bool, reloadLast);
        QFETCH(QString, startupList);
        QFETCH(QString, radio);
        QFETCH(QString, listText);
        m_host.values.defstartupdir = "/some/dir";
        m_host.values.reloadlastopenlist = reloadLast;
        m_host.values.defstartuplist = startupList.toStdString();
        m_host.values.askexit = false;
        m_host.values.doubleclickzoom = true;
        m_host.values.dontuseindexfile = true;
        m_host.values.topicfontsize = 11;
        makeForm();
        // Leaves another page in front on purpose: showing the form must bring the start-up page
        // forward and put the focus on Ok.
        m_form->PageControl->setCurrentIndex(2);
        showForm();

        QCOMPARE(m_form->PageControl->currentWidget(), m_form->StartupPage);
        QCOMPARE(m_form->focusWidget(), m_form->OkButton);
        QCOMPARE(m_form->Config_DefStartupDir->text(), QString("/some/dir"));
        QVERIFY(m_form->findChild<QRadioButton*>(radio)->isChecked());
        QCOMPARE(m_form->Config_DefStartupList->text(), listText);
        // The list field and its Browse button are usable for the custom choice alone; in the
        // other two rows they must be disabled.
        const bool custom = radio == "Config_DefStartupCustom";
        QCOMPARE(m_form->Config_DefStartupList->isEnabled(), custom);
        QCOMPARE(m_form->BrowseButton2->isEnabled(), custom);
        QVERIFY(!m_form->Config_AskExit->isChecked());
        QVERIFY(m_form->Config_ShowPrintDialog->isChecked());
        QVERIFY(m_form->Config_SingleClickView->isChecked());
        QVERIFY(m_form->Config_DoubleClickZoom->isChecked());
        QVERIFY(m_form->Config_TopicFormatting->isChecked());
        QVERIFY(m_form->Config_AutoFirstTopicLoad->isChecked());
        QVERIFY(m_form->Config_DontUseIndexFile->isChecked());
        QCOMPARE(m_form->Config_FontSize->currentText(), QString("11"));
    }

    // Switches to custom and away again, because the field has to follow the radio buttons in both
    // directions while the form is open.
    void radioButtonsSwitchTheListField()
    {
        makeForm();
        showForm();
        clickBox(m_form->Config_DefStartupCustom);
        QVERIFY(m_form->Config_DefStartupList->isEnabled() && m_form->BrowseButton2->isEnabled());
        clickBox(m_form->Config_DefStartupLast);
        QVERIFY(!m_form->Config_DefStartupCustom->isChecked());
        QVERIFY(!m_form->Config_DefStartupList->isEnabled() && !m_form->BrowseButton2->isEnabled());
    }

    // The three start-up choices as "Ok" stores them.
    void okStoresTheStartupChoice_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("startupList");
        QTest::addColumn<bool>("reloadLast");
        // clang-format off
        QTest::newRow("none") << "Config_DefStartupNone" << "" << "" << false;
        QTest::newRow("last opened") << "Config_DefStartupLast" << "" << "" << true;
        QTest::newRow("custom, relative to the new location") << "Config_DefStartupCustom" << "PORTS.LST" << "PORTS.LST" << false;
        QTest::newRow("custom, missing") << "Config_DefStartupCustom" << "GONE.LST" << "" << false;
        // clang-format on
    }
    // The new location is typed in along with the start-up choice, so the row also shows against
    // which directory a relative list name is checked.
    void okStoresTheStartupChoice()
    {
        QFETCH(QString, radio);
        QFETCH(QString, typed);
        QFETCH(QString, startupList);
        QFETCH(bool, reloadLast);
        // An old list is stored first. The rows that expect an empty name therefore prove that Ok
        // clears it, not that it was empty all along.
        m_host.values.defstartuplist = "/old.lst";
        makeForm();
        showForm();
        m_form->Config_DefStartupDir->setText(m_lists);
        clickBox(m_form->findChild<QRadioButton*>(radio));
        // With nothing typed, "/old.lst" stays in the field's settings, yet choosing none or last
        // opened must still store an empty name.
        if (!typed.isEmpty())
            m_form->Config_DefStartupList->setText(typed);
        QTest::mouseClick(m_form->OkButton, Qt::LeftButton);

        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        // PORTS.LST exists in m_lists and GONE.LST does not. The first is kept exactly as typed,
        // without being made absolute; the second is dropped and stored as empty.
        QCOMPARE(QString::fromStdString(m_host.values.defstartuplist), startupList);
        QCOMPARE(m_host.values.reloadlastopenlist, reloadLast);
        QCOMPARE(QString::fromStdString(m_host.values.defstartupdir), m_lists);
        // The system reports the current directory with symbolic links resolved, so the expected
        // path is resolved too; a linked temporary folder would otherwise fail here.
        QCOMPARE(QDir::currentPath(), QDir(m_lists).canonicalPath());
        // The host gets the directory once, with a trailing slash, whereas the stored setting
        // above has none.
        QCOMPARE(m_host.listDirectories, std::vector<std::string> { (m_lists + '/').toStdString() });
        QCOMPARE(m_host.listMenuBuilds, 1);
    }

    // An unchanged location is still made current and passed to the host, but the list menu is not
    // rebuilt, no topic is reloaded and no font size is applied.
    void okWithoutChanges()
    {
        m_host.values.defstartupdir = m_lists.toStdString();
        makeForm();
        showForm();
        // The key goes to the dialog itself rather than to the button, so this also checks that
        // Return means Ok.
        QTest::keyClick(m_form.get(), Qt::Key_Return);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(QDir::currentPath(), QDir(m_lists).canonicalPath());
        QCOMPARE(m_host.listDirectories.size(), std::size_t(1));
        QCOMPARE(m_host.listMenuBuilds, 0);
        QCOMPARE(m_host.topicLoads, 0);
        QVERIFY(m_host.fontSizes.empty());
    }

    // The size list runs from 8 at index 0 to 14 at index 6, so index 4 gives 12. A stored size
    // outside it, such as 7, 15 or 30, selects nothing and must survive Ok unless another is
    // picked.
    void fontSizeAndFormattingApplyAtOnce_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosenIndex"); // -1: left as shown
        QTest::addColumn<bool>("toggleFormatting");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("shownIndex"); // what the size list shows first; -1: nothing
        QTest::newRow("font size") << 8 << 4 << false << 12 << 1 << 0;
        QTest::newRow("formatting") << 8 << -1 << true << 8 << 1 << 0;
        // Two changes at once, size 10 to 8 and formatting off, must cost one reload of the topic,
        // not two.
        QTest::newRow("both") << 10 << 0 << true << 8 << 1 << 2;
        QTest::newRow("odd stored size kept") << 30 << -1 << false << 30 << 0 << -1;
        QTest::newRow("odd stored size replaced") << 30 << 1 << false << 9 << 1 << -1;
        QTest::newRow("7 kept") << 7 << -1 << false << 7 << 0 << -1;
        QTest::newRow("8 kept") << 8 << -1 << false << 8 << 0 << 0;
        QTest::newRow("14 kept") << 14 << -1 << false << 14 << 0 << 6;
        QTest::newRow("15 kept") << 15 << -1 << false << 15 << 0 << -1;
        QTest::newRow("14 replaced by 13") << 14 << 5 << false << 13 << 1 << 6;
    }
    void fontSizeAndFormattingApplyAtOnce()
    {
        QFETCH(int, stored);
        QFETCH(int, chosenIndex);
        QFETCH(bool, toggleFormatting);
        QFETCH(int, size);
        QFETCH(int, loads);
        QFETCH(int, shownIndex);
        m_host.values.topicfontsize = stored;
        makeForm();
        showForm();
        QCOMPARE(m_form->Config_FontSize->currentIndex(), shownIndex);
        // Left alone when the row says -1: setting that index would clear the selection instead of
        // keeping what the form showed.
        if (chosenIndex >= 0)
            m_form->Config_FontSize->setCurrentIndex(chosenIndex);
        if (toggleFormatting) {
            // The check box is on another page, which has to be in front before a mouse click can
            // reach it.
            m_form->PageControl->setCurrentWidget(m_form->MoreSettingsPage);
            clickBox(m_form->Config_TopicFormatting);
        }
        QTest::mouseClick(m_form->OkButton, Qt::LeftButton);
        QCOMPARE(m_host.values.topicfontsize, size);
        QCOMPARE(m_host.topicLoads, loads);
        // The host hears of a font size just when it differs from the stored one. With 14 changed
        // to 13 the record is { 13 }, with 14 kept it is empty.
        QCOMPARE(m_host.fontSizes, size == stored ? std::vector<int> {} : std::vector<int> { size });
        // Formatting is on by default, so a single click on the box turns it off.
        QCOMPARE(m_host.values.topicformatting, !toggleFormatting);
    }

    // A stored number other than 437 or 1252 is shown as DOS without being rewritten. So 850 comes
    // back as 850 when nothing is clicked, and becomes 1252 once Windows is chosen.
    void codePageChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("dosShown");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("applied"); // 0: nothing applied
        QTest::newRow("DOS by default, kept") << 437 << true << "" << 437 << 0;
        QTest::newRow("DOS to Windows") << 437 << true << "Config_CodePageWindows" << 1252 << 1252;
        QTest::newRow("Windows to DOS") << 1252 << false << "Config_CodePageDos" << 437 << 437;
        QTest::newRow("Windows chosen again") << 1252 << false << "Config_CodePageWindows" << 1252 << 0;
        QTest::newRow("unknown stored, shown as DOS, kept") << 850 << true << "" << 850 << 0;
        QTest::newRow("unknown stored, Windows chosen") << 850 << true << "Config_CodePageWindows" << 1252 << 1252;
    }
    void codePageChoice()
    {
        QFETCH(int, stored);
        QFETCH(bool, dosShown);
        QFETCH(QString, click);
        QFETCH(int, saved);
        QFETCH(int, applied);
        m_host.values.listcodepage = stored;
        makeForm();
        showForm();
        m_form->PageControl->setCurrentWidget(m_form->MoreSettingsPage);
        QCOMPARE(m_form->Config_CodePageDos->isChecked(), dosShown);
        QCOMPARE(m_form->Config_CodePageWindows->isChecked(), !dosShown);
        if (!click.isEmpty())
            clickBox(m_form->findChild<QRadioButton*>(click));
        QTest::mouseClick(m_form->OkButton, Qt::LeftButton);
        QCOMPARE(m_host.values.listcodepage, saved);
        std::vector<tavo::CodePage> pages;
        // The number 0 marks a row where nothing is applied; it is no code page, so it must not be
        // looked up and dereferenced.
        if (applied)
            pages.push_back(*tavo::codePageFromNumber(applied));
        QCOMPARE(m_host.codePages, pages);
        // Applying a code page reloads the topic once. Choosing the page already stored does
        // neither.
        QCOMPARE(m_host.topicLoads, applied ? 1 : 0);
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    // Changes a text, a radio button, a check box and the size list, then leaves by either route.
    // Nothing may reach the settings, the host or the current directory.
    void cancelStoresNothing()
    {
        QFETCH(bool, byEscape);
        makeForm();
        showForm();
        const QString before = QDir::currentPath();
        m_form->Config_DefStartupDir->setText(m_lists);
        clickBox(m_form->Config_DefStartupLast);
        m_form->Config_AskExit->setChecked(false);
        m_form->Config_FontSize->setCurrentIndex(6);
        if (byEscape)
            QTest::keyClick(m_form.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(m_form->CancelButton, Qt::LeftButton);

        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        // init gave the host fresh settings and this test stores none, so a default-built Settings
        // holds the expected values.
        const Settings defaults;
        QCOMPARE(m_host.values.defstartupdir, defaults.defstartupdir);
        QCOMPARE(m_host.values.reloadlastopenlist, false);
        QCOMPARE(m_host.values.askexit, true);
        QCOMPARE(m_host.values.topicfontsize, 8);
        QVERIFY(m_host.listDirectories.empty() && m_host.fontSizes.empty());
        // Neither counter goes below zero, so a sum of zero shows that both stayed at zero.
        QCOMPARE(m_host.listMenuBuilds + m_host.topicLoads, 0);
        QCOMPARE(QDir::currentPath(), before);

        // The next showing forgets what was typed.
        showForm();
        QVERIFY(m_form->Config_DefStartupDir->text().isEmpty());
        QVERIFY(m_form->Config_DefStartupNone->isChecked());
        QVERIFY(m_form->Config_AskExit->isChecked());
        QCOMPARE(m_form->Config_FontSize->currentText(), QString("8"));
    }

    void browseForTheLocation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("chosen") << "/chosen/folder" << "/chosen/folder";
        QTest::newRow("cancelled") << "" << "typed";
        // clang-format on
    }
    // An empty answer in the row queues nothing, which the scripted dialogs treat as a cancelled
    // dialog; the typed text must then stay.
    void browseForTheLocation()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        makeForm();
        showForm();
        m_form->Config_DefStartupDir->setText("typed");
        if (!answer.isEmpty())
            m_dialogs.directoryAnswers << answer;
        QTest::mouseClick(m_form->BrowseButton1, Qt::LeftButton);
        // Each recorded dialog is one string of kind, title and filter joined by bars. A folder
        // dialog has no filter, hence the bar at the end.
        QCOMPARE(m_dialogs.shown(), QStringList { "Directory|Select default list location...|" });
        QCOMPARE(m_form->Config_DefStartupDir->text(), text);
        // The form must be usable again after the folder dialog, whether a folder was chosen or
        // not.
        QVERIFY(m_form->PageControl->isEnabled() && m_form->OkButton->isEnabled());
        QVERIFY(m_form->isVisible());
    }

    void browseForTheStartupList()
    {
        makeForm();
        showForm();
        // The Browse button for the list is disabled until custom is chosen, so without this click
        // the next ones would do nothing.
        clickBox(m_form->Config_DefStartupCustom);
        // One answer for two clicks: the first uses it up, the second finds none and must leave
        // the field alone.
        m_dialogs.openFileAnswers << m_lists + "/PORTS.LST";
        QTest::mouseClick(m_form->BrowseButton2, Qt::LeftButton);
        QCOMPARE(m_dialogs.shown(), QStringList { "OpenFile|Open list|List files (*.lst)|*.lst" });
        QCOMPARE(m_form->Config_DefStartupList->text(), m_lists + "/PORTS.LST");
        QTest::mouseClick(m_form->BrowseButton2, Qt::LeftButton); // cancelled
        QCOMPARE(m_form->Config_DefStartupList->text(), m_lists + "/PORTS.LST");
    }

    void captionHelpButtonOnlyWithHelp_data()
    {
        QTest::addColumn<bool>("withHelp");
        QTest::newRow("help file") << true;
        QTest::newRow("no help file") << false;
    }
    // The flags are read without showing the form, so they have to be settled by the time attach
    // returns.
    void captionHelpButtonOnlyWithHelp()
    {
        QFETCH(bool, withHelp);
        makeForm(withHelp);
        QCOMPARE(bool(m_form->windowFlags() & Qt::WindowContextHelpButtonHint), withHelp);
        QVERIFY(m_form->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // The numbers are help contexts. The location's edit field takes 1101 from its group, while
    // the list's Browse button and the radio buttons share 1102.
    void f1ShowsTheControlsTopic_data()
    {
        QTest::addColumn<bool>("withHelp");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("context"); // 0: nothing shown
        QTest::newRow("check box") << true << "Config_AskExit" << 1103;
        QTest::newRow("edit, from its group") << true << "Config_DefStartupDir" << 1101;
        QTest::newRow("Browse, from its group") << true << "BrowseButton2" << 1102;
        QTest::newRow("radio button") << true << "Config_DefStartupLast" << 1102;
        QTest::newRow("font size") << true << "Config_FontSize" << 1112;
        QTest::newRow("character set") << true << "Config_CodePageWindows" << 1113;
        QTest::newRow("Ok") << true << "OkButton" << 1110;
        QTest::newRow("Cancel") << true << "CancelButton" << 1111;
        QTest::newRow("no help file") << false << "Config_AskExit" << 0;
    }
    void f1ShowsTheControlsTopic()
    {
        QFETCH(bool, withHelp);
        QFETCH(QString, control);
        QFETCH(int, context);
        makeForm(withHelp);
        showForm();
        // The spy watches the help system makeForm has just built, and has to be in place before
        // the key is pressed.
        QSignalSpy shown(m_help.get(), &HelpSystem::topicShown);
        QWidget* target = m_form->findChild<QWidget*>(control);
        QVERIFY(target);
        // Climbs from the control through its parents and brings forward the tab page that
        // contains it. Ok and Cancel lie outside the pages, so for them the loop ends without a
        // match.
        for (QWidget* page = target; page; page = page->parentWidget())
            if (m_form->PageControl->indexOf(page) >= 0)
                m_form->PageControl->setCurrentWidget(page);
        // BrowseButton2 is disabled while no custom list is chosen, and a disabled widget accepts
        // neither focus nor keys.
        target->setEnabled(true);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(shown.size(), context ? 1 : 0);
        if (context) {
            QCOMPARE(shown[0][0].toInt(), context);
            QCOMPARE(shown[0][1].toBool(), true); // a pop-up
        }
        QVERIFY(m_form->isVisible());
    }

    // Context 0 stands for none. These containers must not carry one, or F1 on a control inside
    // could end up with a topic for the wrong thing.
    void groupsWithoutContextsShowNothing()
    {
        makeForm();
        QCOMPARE(HelpSystem::helpContext(m_form->GeneralGroupBox), 0);
        QCOMPARE(HelpSystem::helpContext(m_form->TopicViewingGroupBox), 0);
        QCOMPARE(HelpSystem::helpContext(m_form->FontSizeLabel), 0);
        QCOMPARE(HelpSystem::helpContext(m_form->PageControl), 0);
    }

    // Moving the form into the corner before hiding it shows that the second showing centres it
    // again instead of returning to the old place.
    void centredEachTime()
    {
        makeForm();
        showForm();
        m_form->move(0, 0);
        m_form->hide();
        showForm();
        const QRect screen = m_form->screen()->geometry();
        const QRect frame = m_form->frameGeometry();
        // One pixel of tolerance, because QRect::center rounds. On a screen 1920 wide the centre
        // is 959, while a frame 401 wide at x 760 has its centre at 960.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
    }
};

// Supplies main with a QApplication. The class is declared in a source file, so its generated moc
// code has to be included below it.
QTEST_MAIN(ConfigFormTest)
#include "configuration_window_test.moc"
