/*
 * Runs the viewer's main window, from reading the settings to showing a topic. The constructor
 * builds the controls, loads the settings and starts a timer, which later opens the start-up list;
 * showing the window builds the List menu. OpenList fills the catalogue, opens the file handle and
 * resets the controls, then ShowCategory gives the topic view its rows, and LoadTopic reads the
 * current row's bytes through that handle. The catalogue and the handle in m_list must therefore
 * belong to the same list whenever a topic is loaded. Messages from the catalogue come back
 * through the hooks of catalogueHooks.
 */
#include "forms/TAVOUnit1.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_filter.h"
#include "catalogue/category_selector.h"
#include "catalogue/topic_bytes.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "text/decimal.h"
#include "shell/command_line.h"
#include "shell/dialogs.h"
#include "shell/list_menu.h"
#include "shell/list_menu_items.h"
#include "shell/qt_settings_store.h"
#include "shell/window_placement_adapter.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/windows1252.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace tavo;

namespace {

// Also serves as a mark: LoadTopic later compares the current hint with it to see whether another
// has come meanwhile.
const QString kLoadingTopicHint = QStringLiteral("Loading topic...");

// QString converts to and from std::string as UTF-8, so a path in valid UTF-8 survives the way
// through both functions. Topic identifiers are Windows-1252 and go through fromWindows1252
// instead.
std::string toPath(const QString& path)
{
    return path.toStdString();
}

QString fromPath(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace

TMainForm::TMainForm(const QStringList& arguments, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
{
    // Registers the compiled-in resources before the icon below is looked up in them; Qt needs
    // this call when they are linked from a static library.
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
    TopicsStringGrid->installEventFilter(this);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);
    // TimerTimer reads defstartuplist when the event loop delivers the timeout, not now, which is
    // why the timer can be started ahead of FormCreate, where that setting is loaded.
    Timer->setInterval(1);
    m_guard.connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    Timer->start();

    FormCreate(arguments);
}

TMainForm::~TMainForm() = default;

CatalogueWindowFeedback::Hooks TMainForm::catalogueHooks()
{
    // The hooks are matched by position, so their order matters. They capture this and must not be
    // called once the form is gone.
    return {
        [this](const std::vector<std::string>& entries) { CategoryComboBox->setEntries(entries); },
        [this](Warning warning) { ShowErrorMessage(warning); },
        [this](const QString& listName, int topicCount) { UpdateListStatus(listName, topicCount); },
        [this](const QString& message) { m_guard.report(message); },
    };
}

// ---- start-up and shutdown ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    // Hints reach the status bar through event().
    try {
        LoadSettings();
    } catch (const SettingsError& error) {
        m_guard.report(QString::fromStdString(error.what()));
        return;
    }
    // Follows LoadSettings because a switch overrides the stored setting; the other way round,
    // loading would overwrite what the switch had set.
    ParseCommandLine(arguments);

    // The list directory keeps the spelling of the setting: the current
    // directory would come back with its links resolved, and the start-up
    // list, named through the same spelling, would match no List menu item.
    const QString startupDir = fromPath(m_settings.defstartupdir);
    // The setting is used only if it is filled in, exists and could be made the current directory.
    // Otherwise it is cleared and the directory the program was started in serves.
    if (!startupDir.isEmpty() && directoryExists(m_settings.defstartupdir) && QDir::setCurrent(startupDir)) {
        m_shell.listDirectory = QDir::cleanPath(QDir(startupDir).absolutePath());
    } else {
        m_settings.defstartupdir.clear();
        m_shell.listDirectory = QDir::currentPath();
    }
    // cleanPath drops a closing slash except for the root, so "/data/lists/" arrives without one
    // and "/" with it. File names are put straight behind this text.
    if (!m_shell.listDirectory.endsWith('/'))
        m_shell.listDirectory += '/';

    // Only names the list, without reading it, so that BuildListMenu can already tell the start-up
    // list before the timer opens it.
    m_list.catalogue.setListPath(m_settings.defstartuplist);

    m_shell.helpFile = QCoreApplication::applicationDirPath() + "/TAVOVIEW.HLP";
    m_shell.helpAvailable = fileExists(toPath(m_shell.helpFile));
}

void TMainForm::LoadSettings()
{
    m_store = std::make_unique<QtSettingsStore>();
    WindowPlacementAdapter placement(*this);
    tavo::LoadSettings(m_settings, *m_store, placement);
    QFont font = CurrentTopic->font();
    // QFont takes only sizes above 0, so a stored 0 or negative size becomes 1.
    font.setPointSize(std::max(1, m_settings.topicfontsize));
    CurrentTopic->setFont(font);
}

void TMainForm::SaveSettings()
{
    // LoadSettings normally leaves its store behind for use here.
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
    // A switch can only turn an option on; without it the stored setting stands. The one for
    // noRegistry comes after the settings were read, so it stops just the saving in FormClose.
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
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and need no new List menu.
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    BuildListMenu();
    FormResize();
}

void TMainForm::TimerTimer()
{
    Timer->stop();
    // A start-up list that has vanished is passed over in silence, whereas OpenList would show a
    // message.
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
    // The path of the open list has to reach the settings before they are saved. An error in
    // saving is reported, but the window closes all the same.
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
    // Goes through closeEvent, so the exit question is asked here too.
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
    // The filter only listens: returning true here would keep the resize from the grid itself.
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::event(QEvent* event)
{
    // Hints of menu items and controls go to the third status panel.
    if (event->type() == QEvent::StatusTip) {
        setApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Handled here for good: QMainWindow would show the tip as a temporary message across the
        // status bar.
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
    // While another window of the program is active, such as a dialog, the hint is only
    // remembered. If no window of the program is active, it is still shown.
    if (isActiveWindow() || QApplication::activeWindow() == nullptr)
        setPanel(2, m_applicationHint);
}

void TMainForm::setPanel(int panel, const QString& text, PanelPaint paint)
{
    m_panels[panel]->setText(text);
    // A label is otherwise repainted only when control returns to the event loop, which a long
    // load holds up.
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
    // A disabled button shows no tool tip. Its text is kept in the "hint" property, from which it
    // is restored.
    button->setToolTip(usable ? button->property("hint").toString() : QString());
}

// ---- opening a list ----

void TMainForm::OpenList(const QString& path)
{
    const std::string file = toPath(path);
    if (!fileExists(file)) {
        m_dialogs.showMessage(this, Dialogs::MessageKind::Information, "Information",
            "Unable to find \"" + QFileInfo(path).fileName() + "\" !");
        return;
    }
    setApplicationHint("Loading " + path + "...");
    // Painted now, because filling the catalogue may take long before the event loop runs again.
    StatusBar->repaint();
    // fill works on the path set in the catalogue, so this has to come first.
    m_list.catalogue.setListPath(file);
    m_list.handle.close();
    if (m_list.catalogue.fill(m_settings.dontuseindexfile) == ListCatalogue::Source::Failed)
        return;

    const auto unableToOpen = [&] {
        m_dialogs.showMessage(this, Dialogs::MessageKind::Information, "Information",
            "Unable to open \"" + path + "\" !");
    };
    if (!m_list.handle.open(file)) {
        unableToOpen();
        return;
    }
    try {
        // Has to come before applyOpenListState, which disables the button and would make this
        // test fail.
        if (ZoomSpeedButton->isEnabled())
            ZoomSpeedButton->setChecked(false);
        CurrentTopic->clear();
        // The remembered identifier and offset belong to the text just cleared.
        m_topic = {};
        applyOpenListState();
        CategoryComboBox->setCurrentIndex(0);
        if (!TopicsStringGrid->isHidden()) {
            CategoryLabel->setEnabled(true);
            CategoryComboBox->setEnabled(true);
        }
        // Called directly, as a combo box signals no change when its first entry was already the
        // current one. With autofirsttopicload this also loads a topic, so a std::exception from
        // there ends in the message below as well.
        ShowCategory(CategoryComboBox->selectedCategory());
    } catch (const std::exception&) {
        unableToOpen();
    }
}

void TMainForm::applyOpenListState()
{
    TopicsStringGrid->setEnabled(true);
    OptionsCreateindexfile->setVisible(true);
    OptionsMenuSeparator1->setVisible(true);
    setSpeedButtonUsable(FindSpeedButton, true);
    setSpeedButtonUsable(PrevSpeedButton, true);
    setSpeedButtonUsable(NextSpeedButton, true);
    // These four act on a loaded topic and there is none yet; LoadTopic turns them on again.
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
        // Lives only to the end of this block, so the busy window is closed before the grid takes
        // the focus and a topic may be loaded.
        BusyScope busy(m_feedback, m_list.catalogue.listName(), "Getting topics of current category...");
        if (category == kAllCategoriesChar) {
            m_topicView->setAllRows(m_list.catalogue.topicStore());
            m_feedback.setBusyProgress(100);
        } else {
            // The view is given the store along with the row numbers, which have a meaning only
            // for that store's table.
            m_topicView->setRows(m_list.catalogue.topicStore(), rowsOfCategory(*m_list.catalogue.topicStore(), category,
                [this](int percent) { m_feedback.setBusyProgress(percent); }));
        }
    }
    TopicsStringGrid->setCurrentIndex(m_topicView->index(0, 0));
    TopicsStringGrid->setEnabled(true);
    // Replaces the plain count written by UpdateListStatus, for example with "Topics: 120  (7 in
    // current category)".
    setPanel(1, QStringLiteral("Topics: %1  (%2 in current category)").arg(m_list.catalogue.topicCount()).arg(viewCount()),
        PanelPaint::Later);
    if (!TopicsStringGrid->isHidden())
        TopicsStringGrid->setFocus();
    // Shows the new rows before LoadTopic, which may keep the event loop waiting.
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
    // Choosing the category that CategoryComboBoxEnter remembered spares the pass over the table
    // and a possible topic load.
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
    if (section > 1)
        return;
    // Only the identifier column keeps a dragged width. For the title column FormResize works the
    // width out anew straight away.
    TopicsStringGrid->setColumnWidth(section, std::max(0, newWidth - 2));
    FormResize();
}

// A grid 600 wide with an identifier column of 200 gives the title 394; if the identifier column
// is wider than the grid, the title gets 0, not a negative width.
void TMainForm::FormResize()
{
    // The title column takes what the identifier column leaves.
    TopicsStringGrid->setColumnWidth(1, std::max(0, TopicsStringGrid->width() - TopicsStringGrid->columnWidth(0) - 6));
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainForm::LoadTopic()
{
    if (viewCount() <= 0)
        return;
    // Without a current index the row is -1 and becomes 0. The view must not be empty here, as
    // std::clamp needs a lower bound no greater than the upper one.
    const int row = std::clamp(TopicsStringGrid->currentIndex().row(), 0, viewCount() - 1);
    const TopicRecord& record = m_topicView->record(row);

    setApplicationHint(kLoadingTopicHint);
    StatusBar->repaint();

    // A topic of 5000 bytes still loads without the hourglass, one of 5001 with it. A length text
    // that is no number throws here, before the cursor is changed.
    const bool hourglass = (record.numberTexts ? toDecimal32(record.numberTexts->length) : record.length) > 5000;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on an exception too. Qt stacks override cursors, so each one set needs its own restore.
    const auto restore = qScopeGuard([hourglass] {
        if (hourglass)
            QApplication::restoreOverrideCursor();
    });

    // Read before the display is touched: if this throws, the text, m_topic and the buttons still
    // belong to the previous topic.
    const std::string bytes = readTopicBytes(m_list.handle, record);

    // A topic without a title is shown unformatted whatever the setting says.
    showTopicText(*CurrentTopic, bytes, m_settings.topicformatting && !record.title.empty());

    // Copies the identifier out of the record, whose views depend on the list's store.
    m_topic = { fromWindows1252(record.identifier), QString::fromStdString(record.offsetText()) };
    for (QToolButton* button : { SaveSpeedButton, CopySpeedButton, PrintSpeedButton, ZoomSpeedButton })
        setSpeedButtonUsable(button, true);
    CurrentTopic->setEnabled(true);

    // "Loading topic..." shows only while loading: once idle, the hint is
    // that of whatever is under the mouse again.
    QTimer::singleShot(0, this, [this] {
        if (m_applicationHint != kLoadingTopicHint)
            return; // another hint came meanwhile
        // There is no widget when the mouse is outside the program's windows; the hint is then
        // empty.
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        setApplicationHint(under ? under->statusTip() : QString());
    });
}

// ---- List menu ----

void TMainForm::BuildListMenu()
{
    // Files are looked up in the current directory but paired with listDirectory, whose spelling
    // the list's path shares, so the two must name the same place.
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
    m_listMenu->setCheck(item);
    OpenList(item->data().toString());
}

void TMainForm::ListOtherClick()
{
    m_listMenu->keepCheck();
    const QString chosen = m_dialogs.getOpenFileName(this, "Open list", "List files (*.lst)|*.lst");
    // An empty name means the dialog was cancelled; the open list stays, and checkChosen is not
    // reached.
    if (chosen.isEmpty())
        return;
    m_listMenu->checkChosen(toPath(chosen));
    OpenList(chosen);
}
