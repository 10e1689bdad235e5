#include "forms/main_window.h"

#include "catalogue/category_selector.h"
#include "search/find_window_host.h"
#include "shell/command_line.h"
#include "shell/help_system.h"
#include "shell/qt_settings_store.h"
#include "shell/startup_list_directory.h"
#include "shell/window_placement_adapter.h"
#include "view/topics_grid.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>

using namespace tavo;

namespace {

QString fromPath(const std::string& path)
{
    return QString::fromStdString(path);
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
    buildNavigation();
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
