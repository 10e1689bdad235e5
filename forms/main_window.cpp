#include "forms/main_window.h"
#include "forms/status_panels.h"
#include "forms/topics_height_share.h"
#include "forms/warning_messages.h"

#include "catalogue/category_selector.h"
#include "fulltext/search_all_controller.h"
#include "links/go_to_box.h"
#include "links/topic_history.h"
#include "links/topic_links.h"
#include "find/find_window_host.h"
#include "shell/program_options.h"
#include "help/help_system.h"
#include "shell/list_opening_actions.h"
#include "shell/no_list_panel.h"
#include "shell/qt_settings_store.h"
#include "shell/startup_list_directory.h"
#include "shell/window_placement_adapter.h"
#include "view/topics_grid.h"
#include "text/list_text_qstring.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QDockWidget>
#include <QPrinter>
#include <QSplitter>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <utility>

using namespace tavo;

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
    setWindowTitle(tr("TAVO Viewer"));
    resize(608, 408);
    move(160, 93);
    setMinimumSize(344, 160);

    connectCatalogueFeedback();
    buildMenus();
    buildToolBar();
    buildPanes();
    buildStatusBar();
    buildTopicCommands();
    buildSearchMenu();
    buildZoomItems();
    buildListOpening();
    connectTopicViewHandlers();
    describeControls();
    buildNavigation();
    TopicsStringGrid->installEventFilter(&m_handlers);
    m_topicsShare = new TopicsHeightShare(*Splitter, *TopicsStringGrid, m_settings, m_guard, &m_capabilities);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    m_guard.connect(Timer, &QTimer::timeout, &m_handlers, this, &TMainForm::TimerTimer);

    FormCreate(arguments, helpFilePath);
    buildSearchAll();
    // The tool bar's Back and Forward, with their keys, in a menu as well.
    SearchMenu->addSeparator();
    SearchMenu->addAction(m_topicHistory->backAction());
    SearchMenu->addAction(m_topicHistory->forwardAction());
    buildBookmarks();
}

// The capabilities go first and the window's handlers before them (the
// last members), so nothing of this class is reached while its children go.
TMainForm::~TMainForm() = default;

QString TMainForm::currentTopicId() const
{
    const ShownTopic* shown = m_session.shown();
    return shown ? fromListText(shown->identifier()) : QString();
}

QString TMainForm::currentTopicOffset() const
{
    const ShownTopic* shown = m_session.shown();
    return shown ? QString::fromStdString(shown->store->offsetText(shown->topic)) : QString();
}

void TMainForm::connectCatalogueFeedback()
{
    connect(&m_feedback, &CatalogueWindowFeedback::categoriesChanged, &m_handlers,
        [this](const std::vector<std::string>& entries) { CategoryComboBox->setEntries(entries); });
    connect(&m_feedback, &CatalogueWindowFeedback::warned, &m_handlers,
        [this](Warning warning) { tellOpening(Dialogs::MessageKind::Warning, tr("Warning"), warningMessage(warning)); });
    connect(&m_feedback, &CatalogueWindowFeedback::listStatusChanged, &m_handlers,
        [this](const QString& listName, int topicCount) { UpdateListStatus(listName, topicCount); });
    connect(&m_feedback, &CatalogueWindowFeedback::ioErrorReported, &m_handlers,
        [this](const QString& message) { tellOpening(Dialogs::MessageKind::Error, QApplication::applicationName(), message); });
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
    loadRecentLists();
    ParseCommandLine(arguments);

    bool listFolderNotFound = false;
    m_listDirectory = enterStartupListDirectory(m_settings, &listFolderNotFound);
    if (listFolderNotFound)
        m_status->setHint(listFolderNotFoundText(QString::fromStdString(m_settings.defstartupdir)));
    // A list on the command line stands in for the start-up list.
    m_session.catalogue().setListPath(
        m_start.commandLineList().isEmpty() ? m_settings.defstartuplist : m_start.commandLineList().toStdString());

    ConfigWindow& configPart = *this;
    m_helpAndDialogs = new HelpAndDialogs(helpFilePath,
        { *OptionsConfiguration, *HelpMenu, *HelpHelpindex, *HelpMenuSeparator1, *HelpAbout }, m_settings, configPart, m_guard,
        &m_capabilities);
}

void TMainForm::LoadSettings()
{
    m_store = std::make_unique<QtSettingsStore>();
    if (const auto damage = m_store->damage())
        m_guard.report(*damage);
    WindowPlacementAdapter placement(*this);
    // Every value is read, also when one of them is reported as unreadable.
    const auto apply = qScopeGuard([this] {
        applyTopicFontSize();
        applyListCodePage();
    });
    tavo::LoadSettings(m_settings, *m_store, placement);
}

void TMainForm::SaveSettings()
{
    if (!m_store)
        m_store = std::make_unique<QtSettingsStore>();
    WindowPlacementAdapter placement(*this);
    tavo::SaveSettings(m_settings, *m_store, placement);
    saveBookmarks();
    saveRecentLists();
}

void TMainForm::ParseCommandLine(const QStringList& arguments)
{
    // Relative to the folder the program was started in, before the list
    // folder becomes the current one.
    const ProgramOptions options = parseProgramOptions(arguments, QFile::encodeName(QDir::currentPath()));
    if (options.noIndex)
        m_settings.dontuseindexfile = true;
    m_start.take(options);
    if (options.unknownSwitch)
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
    m_topicsShare->apply();
    FormResize();
    // Only now is start-up over: every window exists and the messages of
    // start-up are answered, so the start-up list opens in the main loop.
    if (m_start.takeOpeningDue())
        Timer->start();
}

void TMainForm::TimerTimer()
{
    Timer->stop();
    // Only a terminal hears of the lists after the first; started from the
    // desktop, the status bar says which did not open, once the first has.
    const auto noteListsNotOpened = qScopeGuard([this] {
        if (m_start.listsNotOpened().isEmpty())
            return;
        QStringList quoted;
        for (const QString& list : m_start.listsNotOpened())
            quoted << '"' + list + '"';
        m_status->setHint(tr("Only one list can be opened at a time; not opened: %1").arg(quoted.join(", ")));
    });
    if (!m_start.commandLineList().isEmpty()) {
        // Named by the user: a missing one is reported.
        OpenListFile(m_start.commandLineList().toStdString());
        return;
    }
    if (!m_settings.defstartuplist.empty() && fileExists(m_settings.defstartuplist)) {
        OpenListFile(m_settings.defstartuplist);
        if (m_settings.reloadlastopenlist)
            reopenLastPlace();
    }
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
    return m_dialogs.askYesNo(this, tr("Confirm"), tr("Exit %1 ?").arg(QApplication::applicationName()));
}

void TMainForm::FormClose()
{
    m_session.closeList();
    if (m_settings.reloadlastopenlist)
        m_settings.defstartuplist = m_session.catalogue().listPath();
    if (!m_start.noRegistry()) {
        try {
            m_searchAll->saveSettings();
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
    m_dialogs.showMessage(this, Dialogs::MessageKind::Warning, tr("Warning"), warningMessage(warning));
}

void TMainForm::watchLayout(QObject* watched, QEvent* event)
{
    // The grid is laid out after the window's own resize event.
    if (watched == TopicsStringGrid && event->type() == QEvent::Resize)
        FormResize();
}

bool TMainForm::event(QEvent* event)
{
    // The desktop draws the window's icon, not the window: its pictures,
    // drawn from the SVG at every size the desktop takes, are made once the
    // window has first been painted.
    if (event->type() == QEvent::Paint && windowIcon().isNull())
        QTimer::singleShot(0, &m_handlers, [this] { setWindowIcon(QIcon(":/icons/tavoviewer.svg")); });
    // Hints of menu items and controls go to the third status panel.
    if (event->type() == QEvent::StatusTip) {
        m_status->setHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

QString TMainForm::statusPanelText(int panel) const
{
    return m_status->text(panel);
}

void TMainForm::UpdateListStatus(const QString& listName, int topicCount)
{
    m_status->show(StatusPanels::List, listName);
    m_status->show(StatusPanels::Topics, tr("Topics: %1").arg(topicCount));
    if (m_noList)
        m_noList->setVisible(listName.isEmpty());
}

void TMainForm::setSpeedButtonUsable(QToolButton* button, bool usable)
{
    button->setEnabled(usable);
    button->setToolTip(usable ? button->property("hint").toString() : QString());
}
