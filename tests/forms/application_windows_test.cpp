// The program's windows as its start makes them: the configuration, about
// and find dialogs only when the main window first asks for one.

#include "forms/about_window.h"
#include "forms/configuration_window.h"
#include "forms/find_window.h"
#include "support/main_window_fixture.h"

#include <QDialog>
#include <QTimer>

using namespace forms;

// Checks that the configuration, about and find dialogs are made late, and made once. Each row
// opens a list in a main window whose dialogs don't exist yet, triggers one command twice and
// notes which modal dialog came up. The first command has to make all three dialogs, and the
// second has to find the same ones again. A zero timer closes the dialog from inside its own event
// loop, so it must be set before the command is triggered.
class ApplicationWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { s = std::make_unique<Session>(); }
    void cleanup() { s.reset(); }

    void dialogsMadeWhenFirstAsked_data();
    void dialogsMadeWhenFirstAsked();

private:
    std::unique_ptr<Session> s;
};

void ApplicationWindowsTest::dialogsMadeWhenFirstAsked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("Help > About") << "HelpAbout"
                                  << "AboutForm";
    QTest::newRow("Options > Configuration") << "OptionsConfiguration"
                                             << "ConfigForm";
    QTest::newRow("Search > Find") << "SearchFind"
                                   << "FindForm";
    // Nothing was searched for yet: the find dialog asks what to look for.
    QTest::newRow("Search > Search again") << "SearchSearchagain"
                                           << "FindForm";
}

void ApplicationWindowsTest::dialogsMadeWhenFirstAsked()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);

    const QString list = s->listPath("INTERRUP.LST");
    writeFile(list, sampleList());
    // Built directly and not through the session's start(), to choose WhenFirstAsked. The session
    // holds the result, so cleanup() destroys it.
    s->windows = std::make_unique<ApplicationWindows>(QStringList {}, s->dialogs, s->helpFile,
        ApplicationWindows::DialogsMade::WhenFirstAsked);
    ApplicationWindows& windows = *s->windows;
    TMainForm& form = *windows.MainForm;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.OpenList(list), tavo::ListOpening::Scanned);
    // Showing the window and opening a list must not have made a dialog.
    QVERIFY(!windows.ConfigForm && !windows.AboutForm && !windows.FindForm);

    auto* action = form.findChild<QAction*>(command);
    QVERIFY(action && action->isEnabled());
    // Twice: the second time finds the dialogs the first one made.
    QDialog* made[3] = {};
    for (int time = 0; time < 2; ++time) {
        QString shown;
        // Fires inside the modal loop that trigger() enters. If no modal window is up, the name
        // stays empty and the comparison below fails.
        QTimer::singleShot(0, &form, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                if (auto* box = qobject_cast<QDialog*>(modal))
                    box->reject();
            }
        });
        action->trigger();
        QCOMPARE(shown, dialog);
        // Asking for any one dialog makes all three.
        QVERIFY(windows.ConfigForm && windows.AboutForm && windows.FindForm);
        QDialog* now[3] = { windows.ConfigForm, windows.AboutForm, windows.FindForm };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(now[i]->parentWidget(), &form);
            // In the first round there is nothing to compare with yet, so the pointers are only
            // stored. In the second they must be unchanged.
            if (time == 1)
                QCOMPARE(now[i], made[i]);
            made[i] = now[i];
        }
        s->reactivate();
    }
    // None of the commands may have brought up a message or a file question along the way.
    QCOMPARE(s->dialogs.shown(), QStringList());
}

QTEST_MAIN(ApplicationWindowsTest)
#include "application_windows_test.moc"
