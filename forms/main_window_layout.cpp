// The main window's controls, as designed: menus, tool bar, panes, status bar.

#include "forms/main_window.h"
#include "forms/find_commands.h"
#include "forms/status_panels.h"
#include "forms/tool_bar_icons.h"
#include "forms/topic_file_commands.h"
#include "forms/topic_zoom.h"

#include "catalogue/category_selector.h"
#include "shell/list_menu.h"
#include "shell/menu_shortcuts.h"
#include "shell/configuration.h"
#include "view/text_zoom.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"
#include "view/topics_grid_delegate.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The owner, not the menu, is the parent, so the action outlives a cleared menu. Adding it to a
// menu, giving it a key and connecting it are left to the caller.
QAction* makeAction(QObject* owner, const char* name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    action->setStatusTip(hint);
    return action;
}

QFrame* makeBevel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    bevel->setGeometry(geometry);
    return bevel;
}

} // namespace

// Runs before the other menu builders: buildTopicCommands inserts before FileExit, buildSearchMenu
// before the Options menu and buildZoomItems before OptionsCreateindexfile.
void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Made first because buildHelpMenu, called at the end, already registers its menu here.
    m_menuShortcuts = new tavo::MenuShortcuts(*this);

    FileMenu = bar->addMenu(tr("&File"));
    FileMenu->setObjectName("FileMenu");
    FileExit = makeAction(this, "FileExit", tr("E&xit"), tr("Exit TAVO Viewer"));
    FileMenu->addAction(FileExit);
    m_guard.connect(FileExit, &QAction::triggered, &m_handlers, this, &TMainForm::FileExitClick);

    ListMenu = bar->addMenu(tr("&List"));
    ListMenu->setObjectName("ListMenu");
    ListMenuSeparator1 = ListMenu->addSeparator();
    ListMenuSeparator1->setObjectName("ListMenuSeparator1");
    // addSeparator makes the menu the parent. With the window as parent instead, QMenu::clear
    // would take the separator out but not delete it, and this pointer stays valid.
    ListMenuSeparator1->setParent(this);
    ListOther = makeAction(this, "ListOther", tr("&Open..."), tr("Open a listfile"));
    // Ctrl+O belongs to File > "Open list...", which does the same.
    ListMenu->addAction(ListOther);
    m_listMenu = new tavo::ListMenuActions(*ListMenu, *ListMenuSeparator1, *ListOther, this);
    // aboutToShow comes just before each opening, which lets the handler act on the menu before
    // the user sees it.
    m_guard.connect(ListMenu, &QMenu::aboutToShow, &m_handlers, this, &TMainForm::ListMenuClick);
    m_guard.connect(ListOther, &QAction::triggered, &m_handlers, this, &TMainForm::ListOtherClick);
    m_guard.connect(m_listMenu, &tavo::ListMenuActions::itemTriggered, &m_handlers, this, &TMainForm::ListListFileClick);

    OptionsMenu = bar->addMenu(tr("&Options"));
    OptionsMenu->setObjectName("OptionsMenu");
    OptionsCreateindexfile = makeAction(this, "OptionsCreateindexfile", tr("C&reate new indexfile"),
        tr("Create a new indexfile for the current list"));
    // Hidden together with the separator below it, so that no stray line shows in the menu.
    OptionsCreateindexfile->setVisible(false);
    OptionsMenu->addAction(OptionsCreateindexfile);
    OptionsMenuSeparator1 = OptionsMenu->addSeparator();
    OptionsMenuSeparator1->setObjectName("OptionsMenuSeparator1");
    OptionsMenuSeparator1->setParent(this);
    OptionsMenuSeparator1->setVisible(false);
    m_guard.connect(OptionsCreateindexfile, &QAction::triggered, &m_handlers, this, &TMainForm::OptionsCreateindexfileClick);

    buildConfigurationMenu();
    buildHelpMenu(); // the last menu of the bar
}

void TMainForm::buildConfigurationMenu()
{
    OptionsConfiguration = makeAction(this, "OptionsConfiguration", tr("&Configuration..."), tr("Configure the program"));
    // Appended behind the separator. Items inserted later before OptionsCreateindexfile therefore
    // leave this one at the end.
    OptionsMenu->addAction(OptionsConfiguration);
}

void TMainForm::buildHelpMenu()
{
    HelpMenu = menuBar()->addMenu(tr("&Help"));
    HelpMenu->setObjectName("HelpMenu");
    HelpHelpindex = makeAction(this, "HelpHelpindex", tr("&Help index..."), tr("Show help index"));
    HelpHelpindex->setShortcut(QKeySequence(Qt::Key_F1));
    HelpMenu->addAction(HelpHelpindex);
    HelpMenuSeparator1 = HelpMenu->addSeparator();
    HelpMenuSeparator1->setObjectName("HelpMenuSeparator1");
    HelpMenuSeparator1->setParent(this);
    HelpAbout = makeAction(this, "HelpAbout", tr("&About"), tr("About this program"));
    HelpMenu->addAction(HelpAbout);
    // F1 first asks the menu whether there is help to show.
    m_menuShortcuts->addMenu(*HelpMenu);
}

// The buttons have fixed places because PanelToolBar has no layout, and the caller gives just the
// left edge. The tip is only stored as a property here, not set as a tool tip.
QToolButton* TMainForm::makeSpeedButton(const char* name, const char* icon, const QString& hint, int left)
{
    auto* button = new QToolButton(PanelToolBar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(toolBarIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(left, 2, 25, 23);
    // "Tooltip|status text": the status part of these buttons is empty.
    button->setProperty("hint", hint.section('|', 0, 0));
    // For "Save|" field 0 is "Save" and the rest is empty. A translation has to keep the bar, or
    // its whole text would count as the tip.
    button->setStatusTip(hint.section('|', 1));
    // A click on a button leaves the keyboard focus in the grid or the topic text.
    button->setFocusPolicy(Qt::NoFocus);
    // Starts unusable, in step with the topic and search commands, which start disabled.
    setSpeedButtonUsable(button, false);
    return button;
}

// Must run before buildPanes, which puts CoolBar at the top of its column, and before the builders
// that hand the buttons on.
void TMainForm::buildToolBar()
{
    CoolBar = new QFrame(this);
    CoolBar->setObjectName("CoolBar");
    CoolBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CoolBar->setFixedHeight(31);
    PanelToolBar = new QWidget(CoolBar);
    PanelToolBar->setObjectName("PanelToolBar");
    // Children inherit this font, so it is set before the label is measured below.
    QFont small = PanelToolBar->font();
    small.setPointSize(8);
    PanelToolBar->setFont(small);
    auto* fill = new QVBoxLayout(CoolBar);
    fill->setContentsMargins(1, 1, 1, 1);
    fill->addWidget(PanelToolBar);

    makeBevel(PanelToolBar, "Bevel2", QRect(2, 2, 3, 23));
    CategoryLabel = new QLabel(tr("Category"), PanelToolBar);
    CategoryLabel->setObjectName("CategoryLabel");
    CategoryLabel->setGeometry(9, 3, 48, 21);
    // The selector starts where the label's text ends, whatever the font.
    CategoryLabel->adjustSize();
    // adjustSize changed the height as well, so 21 is set again while the measured width stays.
    CategoryLabel->resize(CategoryLabel->width(), 21);
    CategoryLabel->setEnabled(false);
    CategoryComboBox = new tavo::CategorySelector(PanelToolBar);
    // A label 60 pixels wide has its right edge at 9 + 60 - 1 = 68, so the selector starts at 72
    // and is 329 - 72 = 257 wide. A label of 40 gives 52, which is raised to 56. Either way the
    // selector ends at the same place, short of the bevel at 332.
    const int selectorLeft = std::max(56, CategoryLabel->geometry().right() + 4);
    CategoryComboBox->setGeometry(selectorLeft, 3, 329 - selectorLeft, 21);
    CategoryComboBox->setEnabled(false);
    CategoryLabel->setBuddy(CategoryComboBox);
    // Code that moves the selector on its own account blocks its signals first, as reopenLastPlace
    // does, to keep this handler from running for every row tried.
    m_guard.connect(CategoryComboBox, &tavo::CategorySelector::categoryChosen, &m_handlers, this, &TMainForm::ShowCategory);

    auto* bevel1 = new QFrame(PanelToolBar);
    bevel1->setObjectName("Bevel1");
    bevel1->setFrameShape(QFrame::VLine);
    bevel1->setFrameShadow(QFrame::Sunken);
    bevel1->setGeometry(332, 2, 2, 23);

    // Each button is 25 pixels wide, so steps of 25 make neighbours touch: 338, 363, 388. The
    // print button ends at 413 and the find button starts at 423, which leaves a gap of 10 between
    // groups.
    SaveSpeedButton = makeSpeedButton("SaveSpeedButton", "save", tr("Save|", "tool tip|status text"), 338);
    CopySpeedButton = makeSpeedButton("CopySpeedButton", "copy", tr("Copy|", "tool tip|status text"), 363);
    PrintSpeedButton = makeSpeedButton("PrintSpeedButton", "print", tr("Print|", "tool tip|status text"), 388);
    FindSpeedButton = makeSpeedButton("FindSpeedButton", "find", tr("Find|", "tool tip|status text"), 423);
    ZoomSpeedButton = makeSpeedButton("ZoomSpeedButton", "zoom", tr("Zoom|", "tool tip|status text"), 458);
    // The button shows a state and stays pressed, like the checkable menu item OptionsZoomtopic.
    ZoomSpeedButton->setCheckable(true);
    PrevSpeedButton = makeSpeedButton("PrevSpeedButton", "previous", tr("Previous|", "tool tip|status text"), 493);
    NextSpeedButton = makeSpeedButton("NextSpeedButton", "next", tr("Next|", "tool tip|status text"), 518);
}

// Stacks the tool bar, the column header and the splitter without gaps. The splitter holds the
// grid above the topic text.
void TMainForm::buildPanes()
{
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CoolBar);

    TopicsHeaderPanel = new QFrame(central);
    TopicsHeaderPanel->setObjectName("TopicsHeaderPanel");
    TopicsHeaderPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TopicsHeaderPanel->setFixedHeight(19);
    // The model has no rows; it exists to give the free-standing header its two captions. The
    // topics themselves are in m_topicView.
    auto* headerModel = new QStandardItemModel(0, 2, this);
    headerModel->setHorizontalHeaderLabels({ tr("Topic ID"), tr("Topic Title") });
    TopicsHeader = new QHeaderView(Qt::Horizontal, TopicsHeaderPanel);
    TopicsHeader->setObjectName("TopicsHeader");
    TopicsHeader->setModel(headerModel);
    // Clicks on a caption do nothing, but the divider between the sections can still be dragged.
    TopicsHeader->setSectionsClickable(false);
    TopicsHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The title section takes whatever width the identifier section leaves, so only the first
    // width needs managing.
    TopicsHeader->setStretchLastSection(true);
    auto* headerFill = new QVBoxLayout(TopicsHeaderPanel);
    headerFill->setContentsMargins(0, 0, 0, 0);
    QFont headerFont = TopicsHeader->font();
    headerFont.setPointSize(8);
    TopicsHeader->setFont(headerFont);
    headerFill->addWidget(TopicsHeader);
    column->addWidget(TopicsHeaderPanel);

    Splitter = new QSplitter(Qt::Vertical, central);
    Splitter->setObjectName("Splitter");
    Splitter->setHandleWidth(3);
    // Together with the minimum height of the topic pane this keeps the divider from squeezing a
    // pane away entirely.
    Splitter->setChildrenCollapsible(false);

    // One model serves the grid and, later, the find commands, so both work on the same rows.
    m_topicView = new tavo::TopicViewModel(this);
    TopicsStringGrid = new tavo::TopicsGrid(Splitter);
    TopicsStringGrid->setObjectName("TopicsStringGrid");
    TopicsStringGrid->setModel(m_topicView);
    TopicsStringGrid->setIdentifierColumnWidth(130);
    TopicsStringGrid->setTopicFontSize(m_settings.topicfontsize);
    // Without any topic at all the focused row has no frame.
    TopicsStringGrid->topicsDelegate()->setCatalogue(&m_session.catalogue());
    Splitter->addWidget(TopicsStringGrid);
    // Connected only now that the grid exists, since the resize below may already reach the
    // handler. With a column of 130 the section becomes 132 wide.
    m_guard.connect(TopicsHeader, &QHeaderView::sectionResized, &m_handlers, this, &TMainForm::TopicsHeaderSizing);
    // Each header section is two pixels wider than its column.
    TopicsHeader->resizeSection(0, TopicsStringGrid->identifierColumnWidth() + 2);

    CurrentTopic = new tavo::TopicPane(Splitter);
    CurrentTopic->setObjectName("CurrentTopic");
    // Set on the viewport, the child widget that lies under the mouse and decides which cursor
    // shows.
    CurrentTopic->viewport()->setCursor(Qt::ArrowCursor);
    QFont paneFont("Courier New");
    // Where Courier New is missing, the hint asks for another fixed-width font, so that text
    // aligned in columns stays aligned.
    paneFont.setStyleHint(QFont::Monospace);
    CurrentTopic->setFont(paneFont);
    CurrentTopic->setEnabled(false);
    CurrentTopic->setMinimumHeight(21);
    Splitter->addWidget(CurrentTopic);
    // The grid keeps its height as the panes around it come and go; its
    // share of the window is applied on every size change of the window.
    Splitter->setStretchFactor(0, 0);
    // With factors 0 and 1, height gained by the window goes to the topic text and not to the
    // grid.
    Splitter->setStretchFactor(1, 1);
    // The stretch of 1 gives the splitter all the height the fixed rows leave: of 500 pixels, 500
    // - 31 - 19 = 450.
    column->addWidget(Splitter, 1);

    setCentralWidget(central);
}

void TMainForm::buildStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(true);
    // One of the fixed panes the grid's share of the height leaves out.
    StatusBar->setFixedHeight(19);
    QFont small = StatusBar->font();
    small.setPointSize(8);
    StatusBar->setFont(small);
    // The panels are numbered from 0: list, number of topics, hint. describeControls names them by
    // these numbers, so their order must stay the same.
    m_status = new tavo::StatusPanels(*this, *StatusBar);
    setStatusBar(StatusBar);
}

// ---- copy, save and print; the find ----

void TMainForm::buildTopicCommands()
{
    // No key is set here; describeControls gives FileCopy its translatable shortcut later.
    FileCopy = makeAction(this, "FileCopy", tr("&Copy topic"), tr("Copy the current topic to the clipboard"));
    FileSave = makeAction(this, "FileSave", tr("&Save topic..."), tr("Save the current topic to a file"));
    FileSave->setShortcut(QKeySequence("Ctrl+S"));
    FilePrint = makeAction(this, "FilePrint", tr("&Print topic..."), tr("Print the current topic"));
    FilePrint->setShortcut(QKeySequence("Ctrl+P"));
    // No topic is shown yet, so the items start disabled and hidden, and FileMenuClick switches
    // both together. Inserting each one before FileExit keeps their order: copy, save, print, then
    // exit.
    for (QAction* item : { FileCopy, FileSave, FilePrint }) {
        item->setEnabled(false);
        item->setVisible(false);
        FileMenu->insertAction(FileExit, item);
    }
    FileMenuSeparator1 = FileMenu->insertSeparator(FileExit);
    FileMenuSeparator1->setObjectName("FileMenuSeparator1");
    FileMenuSeparator1->setParent(this);
    FileMenuSeparator1->setVisible(false);
    m_menuShortcuts->addMenu(*FileMenu);

    // A child of the topic pane, so it goes when the pane does.
    CurrentTopicPopupMenu = new QMenu(CurrentTopic);
    CurrentTopicPopupMenu->setObjectName("CurrentTopicPopupMenu");
    Copyselection = makeAction(this, "Copyselection", tr("Copy s&election"), QString());
    Copyselection->setShortcut(QKeySequence("Ctrl+C"));
    Copytopic = makeAction(this, "Copytopic", tr("&Copy topic"), QString());
    Savetopic = makeAction(this, "Savetopic", tr("&Save topic to file..."), QString());
    Savetopic->setShortcut(QKeySequence("Ctrl+S"));
    CurrentTopicPopupMenu->addActions({ Copyselection, Copytopic, Savetopic });
    // The commands take references, so every pointer dereferenced here must already be set: the
    // buttons come from buildToolBar and the pane from buildPanes.
    m_fileCommands = new tavo::TopicFileCommands(*this,
        { *FileMenu, *FileCopy, *FileSave, *FilePrint, *FileMenuSeparator1, *CurrentTopicPopupMenu, *Copyselection, *Copytopic,
            *Savetopic, *SaveSpeedButton, *CopySpeedButton, *PrintSpeedButton },
        *CurrentTopic, m_session, m_settings, m_listDirectory, m_dialogs, m_guard, &m_capabilities);
    m_menuShortcuts->addPopup(*CurrentTopic, *CurrentTopicPopupMenu);
}

void TMainForm::buildSearchMenu()
{
    SearchMenu = new QMenu(tr("&Search"), this);
    SearchMenu->setObjectName("SearchMenu");
    menuBar()->insertMenu(OptionsMenu->menuAction(), SearchMenu);
    // The entry in the menu bar belongs to the menu's action. Hiding the menu itself would only
    // close its popup and leave the title in the bar.
    SearchMenu->menuAction()->setVisible(false);
    SearchFind = makeAction(this, "SearchFind", tr("&Find..."), tr("Find text"));
    SearchFind->setShortcut(QKeySequence("Ctrl+F"));
    SearchSearchagain = makeAction(this, "SearchSearchagain", tr("&Search again"), tr("Repeat the last search"));
    SearchSearchagain->setShortcut(QKeySequence(Qt::Key_F3));
    SearchSearchprevious = makeAction(this, "SearchSearchprevious", tr("Search &previous"),
        tr("Repeat the last search backwards"));
    SearchSearchprevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    for (QAction* item : { SearchFind, SearchSearchagain, SearchSearchprevious }) {
        // A disabled action ignores its shortcut as well, so F3 and Ctrl+F do nothing until the
        // items are enabled.
        item->setEnabled(false);
        SearchMenu->addAction(item);
    }
    tavo::FindWindow& part = *this;
    m_find = new tavo::FindCommands(*this, { *SearchFind, *SearchSearchagain, *SearchSearchprevious, *FindSpeedButton }, part,
        *TopicsStringGrid, *m_topicView, *CurrentTopic, m_dialogs, m_guard, &m_capabilities);
}

// ---- the topics grid, the panes and the zoom ----

void TMainForm::buildZoomItems()
{
    OptionsZoomtopic = makeAction(this, "OptionsZoomtopic", tr("&Zoom topic"), tr("Zoom the current topic"));
    OptionsZoomtopic->setShortcut(QKeySequence(Qt::Key_F5));
    OptionsZoomtopic->setCheckable(true);
    OptionsZoomtopic->setVisible(false);
    // Every insertion goes before the same item, so the order of the calls is the order in the
    // menu: zoom first, then larger, smaller and normal.
    OptionsMenu->insertAction(OptionsCreateindexfile, OptionsZoomtopic);
    // The text's size by keys and Ctrl+wheel, kept as the font size setting.
    m_textZoom = new tavo::TextZoom(tavo::kMinFontSize, tavo::kMaxFontSize, tavo::Settings().topicfontsize, *this);
    // The constructor received the size of a default Settings object, so the size in force has to
    // be told separately.
    m_textZoom->setCurrent(m_settings.topicfontsize);
    for (QAction* item : { m_textZoom->largerAction(), m_textZoom->smallerAction(), m_textZoom->normalAction() })
        OptionsMenu->insertAction(OptionsCreateindexfile, item);
    // Wheel events arrive at the viewport of a scroll area, so the viewports are watched and not
    // the panes themselves.
    m_textZoom->watchWheel(*CurrentTopic->viewport());
    m_textZoom->watchWheel(*TopicsStringGrid->viewport());
    // A lambda connected directly does not pass through m_guard.connect, so its body is wrapped in
    // m_guard.run. With m_handlers as context, the connection ends when that object is destroyed.
    connect(m_textZoom, &tavo::TextZoom::sizeChosen, &m_handlers, [this](int points) {
        m_guard.run([&] {
            // Stored before the call, because applyTopicFontSize reads the size from the settings.
            m_settings.topicfontsize = points;
            applyTopicFontSize();
        });
    });
    m_menuShortcuts->addMenu(*OptionsMenu);

    // A hidden action's shortcut never fires: this one belongs to the
    // window, which shows no actions, and to no menu.
    OptionsUnzoomtopic = new QAction(tr("Unzoom topic"), this);
    OptionsUnzoomtopic->setObjectName("OptionsUnzoomtopic");
    OptionsUnzoomtopic->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape works wherever the focus is within the window, in the grid as well as in the topic
    // text.
    OptionsUnzoomtopic->setShortcutContext(Qt::WindowShortcut);
    addAction(OptionsUnzoomtopic);
    // Comes last here because it takes references to controls from the tool bar, the panes and the
    // Options menu, among them the two actions made above.
    m_zoom = new tavo::TopicZoom(*this,
        { *ZoomSpeedButton, *OptionsMenu, *OptionsZoomtopic, *OptionsUnzoomtopic, *TopicsHeaderPanel, *TopicsStringGrid,
            *CategoryLabel, *CategoryComboBox, *CurrentTopic, *Splitter },
        m_session, m_guard, &m_capabilities);
}

// Needs the grid from buildPanes and the buttons from buildToolBar. All connections share
// m_handlers as context.
void TMainForm::connectTopicViewHandlers()
{
    tavo::TopicsGrid* grid = TopicsStringGrid;
    grid->setKeyOwner(this);
    m_guard.connect(grid, &tavo::TopicsGrid::keyPress, &m_handlers, this, &TMainForm::TopicsStringGridKeyPress);
    m_guard.connect(grid, &tavo::TopicsGrid::click, &m_handlers, this, &TMainForm::TopicsStringGridClick);
    m_guard.connect(grid, &tavo::TopicsGrid::doubleClick, &m_handlers, this, &TMainForm::TopicsStringGridDblClick);
    m_guard.connect(grid, &tavo::TopicsGrid::selectCell, &m_handlers, this, &TMainForm::TopicsStringGridSelectCell);
    m_guard.connect(grid, &tavo::TopicsGrid::mouseDown, &m_handlers, this, &TMainForm::TopicsStringGridMouseDown);
    m_guard.connect(grid, &tavo::TopicsGrid::exit, &m_handlers, this, &TMainForm::TopicsStringGridExit);
    // The previous and next buttons have no menu command behind them, so their clicks go straight
    // to the handlers.
    m_guard.connect(PrevSpeedButton, &QToolButton::clicked, &m_handlers, this, &TMainForm::PrevSpeedButtonClick);
    m_guard.connect(NextSpeedButton, &QToolButton::clicked, &m_handlers, this, &TMainForm::NextSpeedButtonClick);
}
