// What a screen reader says of the main window's controls, the keys of the
// commands and the keys the tool tips tell.

#include "forms/main_window.h"
#include "forms/status_panel.h"
#include "forms/status_panels.h"

#include "catalogue/category_selector.h"
#include "ui/accessible_roles.h"
#include "view/topic_pane.h"
#include "view/topics_grid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QToolButton>

namespace {

// A screen reader announces the name first and can add the description, so the name stays short
// and the explanation goes into the second text.
void describe(QWidget* widget, const QString& name, const QString& description)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

// "Save (Ctrl+S)": the tip of a tool button with the key of its command.
void tellKey(QToolButton* button, const QKeySequence& key)
{
    // A command without a key leaves the tip as it is, which avoids an empty pair of brackets.
    if (key.isEmpty())
        return;
    // The "hint" property holds the bare tip that makeSpeedButton stored, such as "Save". With
    // Ctrl+S it becomes "Save (Ctrl+S)" and is written back to the same property, so a second call
    // for the same button would append the key again.
    const QString tip = button->property("hint").toString();
    button->setProperty("hint", TMainForm::tr("%1 (%2)", "tool tip and key").arg(tip, key.toString(QKeySequence::NativeText)));
    // Only a tip already on display is replaced. A button without one keeps it empty, and the new
    // text waits in the property.
    if (!button->toolTip().isEmpty())
        button->setToolTip(button->property("hint").toString());
}

} // namespace

// Runs once, after the menus, tool bar, panes, status bar, topic commands, search menu and zoom
// items are built, because it dereferences controls from each of them.
void TMainForm::describeControls()
{
    FileExit->setShortcut(QKeySequence(tr("Ctrl+Q", "File|Exit")));
    FileCopy->setShortcut(QKeySequence(tr("Ctrl+Shift+C", "File|Copy topic")));
    // Copied from FileCopy, so the popup item follows a translated key and has to come after the
    // line that sets it.
    Copytopic->setShortcut(FileCopy->shortcut());

    menuBar()->setAccessibleName(tr("Menu bar"));
    describe(CoolBar, tr("Tool bar"), tr("The category selector and the commands for the shown topic"));
    describe(PanelToolBar, tr("Tool bar"), tr("The category selector and the commands for the shown topic"));
    describe(CategoryComboBox, tr("Category"), tr("Shows the topics of one category, or of all"));
    describe(SaveSpeedButton, tr("Save topic"), tr("Saves the shown topic to a file"));
    describe(CopySpeedButton, tr("Copy"), tr("Copies the selected text, or the whole topic, to the clipboard"));
    describe(PrintSpeedButton, tr("Print topic"), tr("Prints the shown topic"));
    describe(FindSpeedButton, tr("Find"), tr("Finds text in the topic titles or in the shown topic"));
    describe(ZoomSpeedButton, tr("Zoom topic"), tr("Lets the topic text fill the window, or gives the topics back their room"));
    describe(PrevSpeedButton, tr("Previous topic"), tr("Shows the topic of the row above"));
    describe(NextSpeedButton, tr("Next topic"), tr("Shows the topic of the row below"));
    describe(TopicsHeaderPanel, tr("Topic columns"), tr("The columns of the topics grid"));
    describe(TopicsHeader, tr("Topic columns"), tr("Drag the divider to widen the identifier column"));
    describe(TopicsStringGrid, tr("Topics"), tr("The topics of the chosen category; a click or Enter shows one"));
    describe(Splitter, tr("Topics and topic text"), tr("Drag the divider to share the height"));
    tavo::installAccessibleRoles();
    // Handle 1 sits between the grid (widget 0) and the topic text (widget 1); QSplitter keeps
    // handle 0 hidden and returns null for an index it lacks.
    if (QSplitterHandle* divider = Splitter->handle(1)) {
        divider->setObjectName("SplitterHandle");
        describe(divider, tr("Divider between topics and topic text"), tr("Drag it to share the height"));
    }
    describe(CurrentTopic, tr("Topic text"), tr("The text of the shown topic, read-only"));
    describe(StatusBar, tr("Status bar"), tr("The open list, the number of topics and the hint"));
    describe(m_status->panel(0), tr("List"), tr("The open list"));
    describe(m_status->panel(1), tr("Topics"), tr("The number of topics"));
    describe(m_status->panel(2), tr("Hint"), tr("What the control under the mouse does"));

    // The keys are read here, after FileCopy got its shortcut above; earlier, the tip of the copy
    // button would have stayed without one.
    tellKey(SaveSpeedButton, FileSave->shortcut());
    tellKey(CopySpeedButton, FileCopy->shortcut());
    tellKey(PrintSpeedButton, FilePrint->shortcut());
    tellKey(FindSpeedButton, SearchFind->shortcut());
    tellKey(ZoomSpeedButton, OptionsZoomtopic->shortcut());
}
