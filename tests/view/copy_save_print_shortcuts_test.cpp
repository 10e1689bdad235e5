// Shortcuts of the File menu and of the topic pane's popup: which handlers run,
// in which order, depending on the focus and on whether a topic is shown.

#include "shell/menu_shortcuts.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the File items and the pane's popup, logging what runs.
class Window : public QMainWindow {
public:
    // Holds the names of menus about to show and of triggered items, in the order they ran. The
    // test compares the whole list, so a menu opened needlessly fails a row just as a wrong item
    // does.
    QStringList log;
    // Read when the File menu is about to show, not on construction, so it can be set after the
    // window is built.
    bool shown = false;
    QTableView* grid;
    tavo::TopicPane* pane;
    QMenu* popup;
    QAction* copySelection;

    Window()
    {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        grid = new QTableView(central);
        pane = new tavo::TopicPane(central);
        pane->showTopic("INT 10 - VIDEO\nReturn: nothing", false);
        layout->addWidget(grid);
        layout->addWidget(pane);
        setCentralWidget(central);

        QMenu* file = menuBar()->addMenu("&File");
        QAction* fileCopy = item(file, "FileCopy", {});
        QAction* fileSave = item(file, "FileSave", QKeySequence("Ctrl+S"));
        QAction* filePrint = item(file, "FilePrint", QKeySequence("Ctrl+P"));
        // The items get their state only here, so a shortcut finds them usable only if aboutToShow
        // is emitted before the item is triggered. The pointers are captured by value because the
        // locals are gone when this runs.
        connect(file, &QMenu::aboutToShow, this, [=, this] {
            log << "FileMenuClick";
            for (QAction* a : { fileCopy, fileSave, filePrint }) {
                a->setEnabled(shown);
                a->setVisible(shown);
            }
        });
        // Disabled from the start: Ctrl+S can reach FileSave only after the handler above has
        // enabled it.
        for (QAction* a : { fileCopy, fileSave, filePrint }) {
            a->setEnabled(false);
            a->setVisible(false);
        }

        popup = new QMenu(pane);
        copySelection = item(popup, "Copyselection", QKeySequence("Ctrl+C"));
        item(popup, "Copytopic", {});
        item(popup, "Savetopic", QKeySequence("Ctrl+S"));
        connect(popup, &QMenu::aboutToShow, this, [this] {
            log << "CurrentTopicPopupMenuPopup";
            // Only the visibility follows the selection; the item stays enabled, and the row
            // without a selection expects it to run all the same.
            copySelection->setVisible(pane->hasSelection());
        });

        auto* shortcuts = new tavo::MenuShortcuts(*this);
        shortcuts->addPopup(*pane, *popup);
        shortcuts->addMenu(*file);
    }

private:
    QAction* item(QMenu* menu, const char* name, const QKeySequence& shortcut)
    {
        QAction* action = menu->addAction(name);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // The lambda keeps the bare pointer, so name must outlive the action; the callers pass
        // string literals.
        connect(action, &QAction::triggered, this, [this, name] { log << name; });
        return action;
    }
};

} // namespace

class CopySavePrintShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void shortcuts_data();
    void shortcuts();
};

void CopySavePrintShortcutsTest::shortcuts_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("paneFocused");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QStringList>("log");

    const QKeySequence save("Ctrl+S"), print("Ctrl+P"), copy("Ctrl+C");
    const QStringList popup { "CurrentTopicPopupMenuPopup" };
    // clang-format off
    QTest::newRow("no topic: Ctrl+S does nothing") << false << false << false << save << QStringList { "FileMenuClick" };
    QTest::newRow("no topic: Ctrl+P does nothing") << false << false << false << print << QStringList { "FileMenuClick" };
    QTest::newRow("topic: Ctrl+S saves") << true << false << false << save << QStringList { "FileMenuClick", "FileSave" };
    QTest::newRow("topic: Ctrl+P prints") << true << false << false << print << QStringList { "FileMenuClick", "FilePrint" };
    // Both menus have a Ctrl+S item. With the focus in the pane the popup's one runs, and the File
    // menu is not even asked, hence no FileMenuClick.
    QTest::newRow("pane: Ctrl+S from the popup") << true << true << false << save << popup + QStringList { "Savetopic" };
    QTest::newRow("pane: Ctrl+C copies the selection") << true << true << true << copy << popup + QStringList { "Copyselection" };
    QTest::newRow("pane: Ctrl+C without a selection") << true << true << false << copy << popup + QStringList { "Copyselection" };
    // The popup has no Ctrl+P item, so the key falls through to the File menu and the popup's
    // handler is not logged.
    QTest::newRow("pane: Ctrl+P from the File menu") << true << true << false << print << QStringList { "FileMenuClick", "FilePrint" };
    // FileCopy has no shortcut and the popup counts only with the focus in the pane, so neither
    // handler runs and the log stays empty.
    QTest::newRow("grid: Ctrl+C is not the popup's") << true << false << false << copy << QStringList();
    // clang-format on
}

void CopySavePrintShortcutsTest::shortcuts()
{
    QFETCH(bool, shown);
    QFETCH(bool, paneFocused);
    QFETCH(bool, selection);
    QFETCH(QKeySequence, key);
    QFETCH(QStringList, log);

    Window window;
    window.shown = shown;
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; without this wait the focus check below could fail by
    // timing alone.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* focus = paneFocused ? static_cast<QWidget*>(window.pane) : window.grid;
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    if (selection) {
        window.pane->selectCharacters(0, 4);
    }

    QTest::keySequence(focus, key);
    QCOMPARE(window.log, log);
    // This reads the action's own flag, as set by the popup's handler during the key press; the
    // popup need not be on screen.
    if (paneFocused && key == QKeySequence("Ctrl+C"))
        QCOMPARE(window.copySelection->isVisible(), selection);
}

QTEST_MAIN(CopySavePrintShortcutsTest)
#include "copy_save_print_shortcuts_test.moc"
