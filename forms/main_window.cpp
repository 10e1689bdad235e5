#include "forms/main_window.h"
#include "forms/find_window.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_filter.h"
#include "catalogue/category_selector.h"
#include "catalogue/topic_bytes.h"
#include "forms/configuration_window.h"
#include "forms/about_window.h"
#include "platform/dir_entry.h"
#include "search/find_window_host.h"
#include "shell/command_line.h"
#include "shell/dialogs.h"
#include "shell/help_system.h"
#include "shell/list_menu.h"
#include "shell/list_menu_items.h"
#include "shell/qt_settings_store.h"
#include "shell/startup_list_directory.h"
#include "shell/window_placement_adapter.h"
#include "view/topic_export.h"
#include "view/pane_zoom.h"
#include "view/splitter_share.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"
#include "view/topics_grid_delegate.h"
#include "text/windows1252_qstring.h"
#include "view/zoom_menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QLayout>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace tavo;

namespace {

const QString kLoadingTopicHint = QStringLiteral("Loading topic...");

std::string toPath(const QString& path)
{
    return path.toStdString();
}

QString fromPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// The file was there, but its list could not be made the open one.
bool loadFailed(ListOpening opening)
{
    return opening != ListOpening::Missing && !listIsOpened(opening);
}

} // namespace

TMainForm::TMainForm(const QStringList& arguments, Dialogs& dialogs, QWidget* parent)
    : TMainForm(arguments, dialogs, HelpSystem::defaultHelpFilePath(), parent)
{
}

TMainForm::TMainForm(const QStringList& arguments, Dialogs& dialogs, const QString& helpFilePath, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
{
    Q_INIT_RESOURCE(resources);
    setObjectName("MainForm");
    setWindowTitle("TAVO Viewer");
    setWindowIcon(QIcon(":/icons/tavoviewer.svg"));
    resize(608, 408);
    move(160, 93);
    setMinimumSize(344, 160);

    buildMenus();
    buildToolBar();
    buildPanes();
    buildStatusBar();
    buildTopicCommands();
    buildSearchMenu();
    buildZoomItems();
    connectTopicViewHandlers();
    TopicsStringGrid->installEventFilter(this);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    m_guard.connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);

    FormCreate(arguments, helpFilePath);
}

TMainForm::~TMainForm() = default;

CatalogueWindowFeedback::Hooks TMainForm::catalogueHooks()
{
    return {
        [this](const std::vector<std::string>& entries) { CategoryComboBox->setEntries(entries); },
        [this](Warning warning) { ShowErrorMessage(warning); },
        [this](const QString& listName, int topicCount) { UpdateListStatus(listName, topicCount); },
        [this](const QString& message) { m_guard.report(message); },
    };
}

// ---- start-up and shutdown ----

void TMainForm::FormCreate(const QStringList& arguments, const QString& helpFilePath)
{
    // A value that cannot be read has taken its default alone; start-up goes
    // on, so that -NOREGISTRY and the list folder still take effect.
    try {
        LoadSettings();
    } catch (const SettingsError& error) {
        m_guard.report(QString::fromStdString(error.what()));
    }
    ParseCommandLine(arguments);

    m_shell.listDirectory = enterStartupListDirectory(m_settings);
    m_list.catalogue.setListPath(m_settings.defstartuplist);

    findHelpFile(helpFilePath);
}

void TMainForm::LoadSettings()
{
    m_store = std::make_unique<QtSettingsStore>();
    WindowPlacementAdapter placement(*this);
    // Every value is read, also when one of them is reported as unreadable.
    const auto apply = qScopeGuard([this] { applyTopicFontSize(); });
    tavo::LoadSettings(m_settings, *m_store, placement);
}

void TMainForm::SaveSettings()
{
    if (!m_store)
        m_store = std::make_unique<QtSettingsStore>();
    WindowPlacementAdapter placement(*this);
    tavo::SaveSettings(m_settings, *m_store, placement);
}

void TMainForm::ParseCommandLine(const QStringList& arguments)
{
    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    const CommandLineEffects effects = tavo::ParseCommandLine(args);
    if (effects.noIndex)
        m_settings.dontuseindexfile = true;
    if (effects.noRegistry)
        m_shell.noRegistry = true;
    if (effects.unknownSwitch)
        ShowErrorMessage(Warning::UnknownCommandLineSwitch);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    BuildListMenu();
    sizeTopicsGrid();
    FormResize();
    // Only now is start-up over: every window exists and the messages of
    // start-up are answered, so the start-up list opens in the main loop.
    if (m_startupOpenDue) {
        m_startupOpenDue = false;
        Timer->start();
    }
}

void TMainForm::TimerTimer()
{
    Timer->stop();
    if (!m_settings.defstartuplist.empty() && fileExists(m_settings.defstartuplist))
        OpenList(fromPath(m_settings.defstartuplist));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery()
{
    if (!m_settings.askexit)
        return true;
    return m_dialogs.askYesNo(this, "Confirm", "Exit " + QApplication::applicationName() + " ?");
}

void TMainForm::FormClose()
{
    m_list.handle.close();
    if (m_settings.reloadlastopenlist)
        m_settings.defstartuplist = m_list.catalogue.listPath();
    if (!m_shell.noRegistry) {
        try {
            SaveSettings();
        } catch (const SettingsError& error) {
            m_guard.report(QString::fromStdString(error.what()));
        }
    }
}

void TMainForm::FileExitClick()
{
    close();
}

// ---- messages and the status bar ----

void TMainForm::ShowErrorMessage(Warning warning)
{
    m_dialogs.showMessage(this, Dialogs::MessageKind::Warning, "Warning", QString::fromStdString(warningText(warning)));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The grid is laid out after the window's own resize event.
    if (watched == TopicsStringGrid && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    // Hints of menu items and controls go to the third status panel.
    if (event->type() == QEvent::StatusTip) {
        setApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::setApplicationHint(const QString& hint)
{
    m_applicationHint = hint;
    HintToStatusBar();
}

void TMainForm::HintToStatusBar()
{
    if (isActiveWindow() || QApplication::activeWindow() == nullptr)
        setPanel(2, m_applicationHint);
}

void TMainForm::setPanel(int panel, const QString& text, PanelPaint paint)
{
    m_panels[panel]->setText(text);
    if (paint == PanelPaint::Now)
        m_panels[panel]->repaint();
}

QString TMainForm::statusPanelText(int panel) const
{
    return m_panels[panel]->text();
}

void TMainForm::UpdateListStatus(const QString& listName, int topicCount)
{
    setPanel(0, listName);
    setPanel(1, QStringLiteral("Topics: %1").arg(topicCount));
}

void TMainForm::setSpeedButtonUsable(QToolButton* button, bool usable)
{
    button->setEnabled(usable);
    button->setToolTip(usable ? button->property("hint").toString() : QString());
}

// ---- opening a list ----

ListOpening TMainForm::OpenList(const QString& path)
{
    const std::string file = toPath(path);
    if (!fileExists(file)) {
        m_dialogs.showMessage(this, Dialogs::MessageKind::Information, "Information",
            "Unable to find \"" + QFileInfo(path).fileName() + "\" !");
        return ListOpening::Missing;
    }
    const QString previousHint = m_applicationHint;
    setApplicationHint("Loading " + path + "...");
    StatusBar->repaint();

    const auto unableToOpen = [&] {
        m_dialogs.showMessage(this, Dialogs::MessageKind::Information, "Information",
            "Unable to open \"" + path + "\" !");
    };
    // A list that is refused or fails to load leaves the open one as it was.
    const ListOpening opening = openListFile(m_list.catalogue, m_list.handle, file, m_settings.dontuseindexfile);
    if (!listIsOpened(opening)) {
        if (opening == ListOpening::Unopenable)
            unableToOpen();
        setApplicationHint(previousHint);
        return opening;
    }

    try {
        if (ZoomSpeedButton->isEnabled()) {
            ZoomSpeedButton->setChecked(false);
            ZoomSpeedButtonClick();
        }
        CurrentTopic->clear();
        m_topic = {};
        applyOpenListState();
        CategoryComboBox->setCurrentIndex(0);
        if (!TopicsStringGrid->isHidden()) {
            CategoryLabel->setEnabled(true);
            CategoryComboBox->setEnabled(true);
        }
        ShowCategory(CategoryComboBox->selectedCategory());
    } catch (const std::exception&) {
        unableToOpen();
    }
    return opening;
}

void TMainForm::applyOpenListState()
{
    TopicsStringGrid->setEnabled(true);
    OptionsZoomtopic->setVisible(true);
    OptionsCreateindexfile->setVisible(true);
    OptionsMenuSeparator1->setVisible(true);
    SearchMenu->menuAction()->setVisible(true);
    SearchFind->setEnabled(true);
    SearchSearchagain->setEnabled(true);
    setSpeedButtonUsable(FindSpeedButton, true);
    setSpeedButtonUsable(PrevSpeedButton, true);
    setSpeedButtonUsable(NextSpeedButton, true);
    setSpeedButtonUsable(SaveSpeedButton, false);
    setSpeedButtonUsable(CopySpeedButton, false);
    setSpeedButtonUsable(PrintSpeedButton, false);
    setSpeedButtonUsable(ZoomSpeedButton, false);
    CurrentTopic->setEnabled(false);
}

void TMainForm::OptionsCreateindexfileClick()
{
    m_list.catalogue.forcedRebuild = true;
    OpenList(fromPath(m_list.catalogue.listPath()));
    m_list.catalogue.forcedRebuild = false;
}

// ---- category view ----

int TMainForm::viewCount() const
{
    return m_topicView->viewCount();
}

void TMainForm::ShowCategory(char category)
{
    // The view holds rows of the master table; all categories need no rows at all.
    if (m_list.catalogue.topicCount() < 1) {
        m_topicView->setAllRows(m_list.catalogue.topicStore());
    } else {
        BusyScope busy(m_feedback, m_list.catalogue.listName(), "Getting topics of current category...");
        if (category == kAllCategoriesChar) {
            m_topicView->setAllRows(m_list.catalogue.topicStore());
            m_feedback.setBusyProgress(100);
        } else {
            m_topicView->setRows(m_list.catalogue.topicStore(), rowsOfCategory(*m_list.catalogue.topicStore(), category,
                [this](int percent) { m_feedback.setBusyProgress(percent); }));
        }
    }
    TopicsStringGrid->setCurrentRow(0);
    TopicsStringGrid->setEnabled(true);
    setPanel(1, QStringLiteral("Topics: %1  (%2 in current category)").arg(m_list.catalogue.topicCount()).arg(viewCount()),
        PanelPaint::Later);
    if (!TopicsStringGrid->isHidden())
        TopicsStringGrid->setFocus();
    TopicsStringGrid->viewport()->repaint();
    if (m_settings.autofirsttopicload)
        LoadTopic();
}

void TMainForm::CategoryComboBoxEnter()
{
    m_rememberedCategory = CategoryComboBox->selectedCategory();
}

void TMainForm::CategoryComboBoxChange()
{
    const char category = CategoryComboBox->selectedCategory();
    if (category != m_rememberedCategory)
        ShowCategory(category);
}

// ---- topics ----

void TMainForm::TopicsStringGridClick()
{
    if (m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::TopicsHeaderSizing(int section, int, int newWidth)
{
    TopicsStringGrid->followHeaderSection(section, newWidth);
}

void TMainForm::FormResize()
{
    TopicsStringGrid->applyTitleColumnRule();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    // The layout has placed the panes for the new size by now.
    QMainWindow::resizeEvent(event);
    sizeTopicsGrid();
    FormResize();
}

void TMainForm::LoadTopic()
{
    if (viewCount() <= 0)
        return;
    const int row = std::clamp(TopicsStringGrid->currentRow(), 0, viewCount() - 1);
    const TopicRecord& record = m_topicView->record(row);

    // The hint's panel is painted at once; the whole bar would cost more than a small topic.
    setApplicationHint(kLoadingTopicHint);

    const bool hourglass = topicLength(record) > 5000;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([hourglass] {
        if (hourglass)
            QApplication::restoreOverrideCursor();
    });

    const std::string bytes = readTopicBytes(m_list.handle, record);

    showTopicText(*CurrentTopic, bytes, m_settings.topicformatting && !record.title.empty());

    m_topic = { fromWindows1252(record.identifier), QString::fromStdString(record.offsetText()) };
    for (QToolButton* button : { SaveSpeedButton, CopySpeedButton, PrintSpeedButton, ZoomSpeedButton })
        setSpeedButtonUsable(button, true);
    CurrentTopic->setEnabled(true);

    // "Loading topic..." shows only while loading: once idle, the hint is
    // that of whatever is under the mouse again.
    QTimer::singleShot(0, this, [this] {
        if (m_applicationHint != kLoadingTopicHint)
            return; // another hint came meanwhile
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        setApplicationHint(under ? under->statusTip() : QString());
    });
}

// ---- List menu ----

void TMainForm::BuildListMenu()
{
    QDir::setCurrent(m_shell.listDirectory);
    const std::string current = m_list.catalogue.listPath();
    m_listMenu->rebuild(tavo::BuildListMenu(findListFiles(QDir::currentPath().toStdString()),
        toPath(m_shell.listDirectory), current, !current.empty() && fileExists(current)));
}

void TMainForm::ListMenuClick()
{
    m_listMenu->menuAboutToShow();
}

void TMainForm::ListListFileClick(QAction* item)
{
    QAction* before = m_listMenu->checked();
    m_listMenu->setCheck(item);
    if (loadFailed(OpenList(item->data().toString())))
        m_listMenu->setCheck(before);
}

void TMainForm::ListOtherClick()
{
    m_listMenu->keepCheck();
    const QString chosen = m_dialogs.getOpenFileName(this, "Open list", "List files (*.lst)|*.lst");
    if (chosen.isEmpty())
        return;
    QAction* before = m_listMenu->checked();
    m_listMenu->checkChosen(toPath(chosen));
    if (loadFailed(OpenList(chosen)))
        m_listMenu->setCheck(before);
}

// ---- configuration and help ----

void TMainForm::findHelpFile(const QString& helpFilePath)
{
    m_help = new HelpSystem(helpFilePath, this);
}

bool TMainForm::helpAvailable() const
{
    return m_help && m_help->available();
}

bool TMainForm::FormHelp() const
{
    return m_help->FormHelp();
}

void TMainForm::applyTopicFontSize()
{
    const int points = std::max(1, m_settings.topicfontsize);
    for (QWidget* shown : { static_cast<QWidget*>(CurrentTopic), static_cast<QWidget*>(TopicsStringGrid) }) {
        QFont font = shown->font();
        font.setPointSize(points);
        shown->setFont(font);
    }
    // The grid's cells are drawn at this size, and its rows are as high as it asks.
    TopicsStringGrid->setTopicFontSize(m_settings.topicfontsize);
}

void TMainForm::OptionsConfigurationClick()
{
    if (m_configForm)
        m_configForm->exec();
}

void TMainForm::HelpMenuClick()
{
    m_help->updateHelpMenu(HelpHelpindex, HelpMenuSeparator1);
}

void TMainForm::HelpHelpindexClick()
{
    if (FormHelp())
        m_help->showContents();
}

void TMainForm::HelpAboutClick()
{
    if (m_aboutForm)
        m_aboutForm->exec();
}

// ---- copy, save and print the shown topic ----

void TMainForm::FileMenuClick()
{
    const bool shown = topicIsShown();
    for (QAction* item : { FileCopy, FileSave, FilePrint }) {
        item->setEnabled(shown);
        item->setVisible(shown);
    }
    FileMenuSeparator1->setVisible(shown);
}

void TMainForm::FileCopyClick()
{
    copyWholeTopic(*CurrentTopic);
}

void TMainForm::CopySpeedButtonClick()
{
    copySelectionOrTopic(*CurrentTopic);
}

void TMainForm::CopyselectionClick()
{
    copySelection(*CurrentTopic);
}

void TMainForm::CurrentTopicPopupMenuPopup()
{
    Copyselection->setVisible(CurrentTopic->textCursor().hasSelection());
}

void TMainForm::CurrentTopicContextMenu(const QPoint& position)
{
    CurrentTopicPopupMenu->popup(CurrentTopic->viewport()->mapToGlobal(position));
}

void TMainForm::FileSaveClick()
{
    saveTopic(this, *CurrentTopic, m_topic.id, m_topic.offset, m_dialogs);
}

void TMainForm::FilePrintClick()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setCopyCount(1);
    }
    printTopic(this, *CurrentTopic, *m_printer, m_dialogs, m_settings.showprintdialog);
}

// ---- the find ----

FindHost& TMainForm::findHost()
{
    if (!m_findHost) {
        m_findHost = std::make_unique<FindWindowHost>(*this, *TopicsStringGrid, *m_topicView, *CurrentTopic, m_dialogs,
            FindWindowHost::Hooks {
                [this] { return topicIsShown(); },
                [this](int row) { selectTopicRowAsClicked(row); },
                [this](bool on) { setFindHitMarker(on); },
                [this](const QString& text) { setPanel(2, text); },
            });
    }
    return *m_findHost;
}

void TMainForm::selectTopicRowAsClicked(int row)
{
    // Setting the row fires no click here, so the click's effect follows.
    TopicsStringGrid->setCurrentRow(row);
    if (findHitMarker())
        TopicsStringGrid->topicsDelegate()->setFindHitRow(row);
    TopicsStringGridClick();
}

void TMainForm::showFindForm()
{
    if (m_findForm)
        m_findForm->exec();
}

void TMainForm::endOfSearch()
{
    // Without a window manager nobody hands the activation back from the
    // closed dialogs, and the keys (F3 again) would go nowhere.
    if (!isActiveWindow())
        activateWindow();
    // The hit is painted in its colours before the marker goes.
    TopicsStringGrid->viewport()->repaint();
    if (m_findForm)
        m_findForm->clearFindHitMarker();
}

void TMainForm::SearchFindClick()
{
    showFindForm();
    endOfSearch();
}

void TMainForm::SearchSearchagainClick()
{
    if (!m_findForm)
        return;
    if (m_findForm->findText().isEmpty())
        showFindForm();
    else
        m_findForm->RunSearch();
    endOfSearch();
}

void TMainForm::FindSpeedButtonClick()
{
    if (SearchFind->isEnabled())
        SearchFind->trigger();
}

// ---- topics grid, layout and zoom ----

bool TMainForm::TopicsStringGridKeyDown(int key, Qt::KeyboardModifiers)
{
    const std::optional<NavigationKey> navigation = navigationKeyFor(key);
    if (!navigation)
        return false;
    // Moving the row loads nothing by itself: the click logic runs once,
    // also when the row stays.
    TopicsStringGrid->navigate(*navigation);
    TopicsStringGridClick();
    return true;
}

void TMainForm::TopicsStringGridKeyPress(QChar key)
{
    if (key == QChar('\r'))
        TopicsStringGridDblClick();
}

void TMainForm::TopicsStringGridDblClick()
{
    if (m_list.catalogue.topicCount() <= 0)
        return;
    // With single-click viewing the first click has loaded it already.
    if (!m_settings.singleclickview)
        LoadTopic();
    if (m_settings.doubleclickzoom) {
        ZoomSpeedButton->setChecked(true);
        ZoomSpeedButtonClick();
    }
}

void TMainForm::TopicsStringGridSelectCell()
{
    // The new selection shows before a topic load that may take a moment.
    TopicsStringGrid->viewport()->repaint();
}

void TMainForm::TopicsStringGridMouseDown()
{
    TopicsStringGrid->viewport()->repaint();
}

void TMainForm::TopicsStringGridExit()
{
    // The selected row takes its colours without the focus at once.
    TopicsStringGrid->viewport()->repaint();
}

void TMainForm::PrevSpeedButtonClick()
{
    PrevSpeedButton->repaint();
    TopicsStringGridKeyDown(Qt::Key_Up, Qt::NoModifier);
    if (!m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::NextSpeedButtonClick()
{
    NextSpeedButton->repaint();
    TopicsStringGridKeyDown(Qt::Key_Down, Qt::NoModifier);
    if (!m_settings.singleclickview)
        LoadTopic();
}

void TMainForm::sizeTopicsGrid()
{
    applyTopicsHeightShare(*Splitter, m_settings.topicsheightperc);
}

void TMainForm::SplitterMoved()
{
    if (const auto share = currentTopicsHeightShare(*Splitter))
        m_settings.topicsheightperc = *share;
}

void TMainForm::ZoomSpeedButtonClick()
{
    // The topic pane can only be zoomed with a topic in it: before one is
    // loaded it is disabled and could not take the focus, and the grid,
    // its way back, would be hidden.
    if (ZoomSpeedButton->isChecked() && !topicIsShown())
        ZoomSpeedButton->setChecked(false);
    const bool zoom = ZoomSpeedButton->isChecked();
    const bool wasZoomed = TopicsStringGrid->isHidden();
    if (zoom && !wasZoomed)
        m_gridTopRowBeforeZoom = TopicsStringGrid->topRow();
    applyZoom({ this, TopicsHeaderPanel, TopicsStringGrid, CategoryLabel, CategoryComboBox, CurrentTopic }, zoom);
    // The panes take their places now, not when the layout requests come.
    centralWidget()->layout()->activate();
    Splitter->refresh();
    // Shown again, the grid would scroll to the current row as if it were
    // still as low as the zoom left it.
    if (!zoom && wasZoomed)
        TopicsStringGrid->scrollToTopRow(m_gridTopRowBeforeZoom);
}

void TMainForm::OptionsMenuClick()
{
    const ZoomItemState state = zoomItemState(topicIsShown(), ZoomSpeedButton->isChecked());
    OptionsZoomtopic->setVisible(state.visible);
    OptionsZoomtopic->setEnabled(state.enabled);
    if (state.checked)
        OptionsZoomtopic->setChecked(*state.checked);
}

void TMainForm::OptionsZoomtopicClick()
{
    ZoomSpeedButton->setChecked(!ZoomSpeedButton->isChecked());
    ZoomSpeedButtonClick();
}

void TMainForm::OptionsUnzoomtopicClick()
{
    if (!ZoomSpeedButton->isChecked())
        return;
    ZoomSpeedButton->setChecked(false);
    ZoomSpeedButtonClick();
}

bool TMainForm::findHitMarker() const
{
    return TopicsStringGrid->topicsDelegate()->findHitRow().has_value();
}

void TMainForm::setFindHitMarker(bool on)
{
    // The marker is set before the search moves the row; the row it marks follows the move.
    TopicsStringGrid->topicsDelegate()->setFindHitRow(on ? std::optional<int>(TopicsStringGrid->currentRow()) : std::nullopt);
    TopicsStringGrid->viewport()->repaint();
}
