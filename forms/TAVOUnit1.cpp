#include "forms/TAVOUnit1.h"

#include "catalogue/busy_scope.h"
#include "catalogue/category_filter.h"
#include "catalogue/category_selector.h"
#include "text/decimal.h"
#include "forms/TAVOUnit2.h"
#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "shell/command_line.h"
#include "shell/dialogs.h"
#include "platform/warning.h"
#include "shell/list_menu_items.h"
#include "shell/qt_settings_store.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/windows1252.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QResizeEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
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

// The main window's bounds and state as the settings read and write them:
// the frame's position and the window's size.
class MainWindowPlacement : public WindowPlacement {
public:
    explicit MainWindowPlacement(QMainWindow& window)
        : m_window(window)
    {
    }
    int height() const override { return m_window.height(); }
    int width() const override { return m_window.width(); }
    int left() const override { return m_window.x(); }
    int top() const override { return m_window.y(); }
    int windowState() const override
    {
        if (m_window.windowState() & Qt::WindowMinimized)
            return 1;
        if (m_window.windowState() & Qt::WindowMaximized)
            return 2;
        return 0;
    }
    void setHeight(int h) override { m_window.resize(m_window.width(), h); }
    void setWidth(int w) override { m_window.resize(w, m_window.height()); }
    void setLeft(int x) override { m_window.move(x, m_window.y()); }
    void setTop(int y) override { m_window.move(m_window.x(), y); }
    void setWindowState(int state) override
    {
        m_window.setWindowState(state == 1 ? Qt::WindowMinimized
                : state == 2               ? Qt::WindowMaximized
                                           : Qt::WindowNoState);
    }

private:
    QMainWindow& m_window;
};

} // namespace

TMainForm::TMainForm(const QStringList& arguments, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_catalogue(*this)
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
    TopicsStringGrid->installEventFilter(this);

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    Timer->start();

    FormCreate(arguments);
}

TMainForm::~TMainForm() = default;

// ---- start-up and shutdown ----

void TMainForm::FormCreate(const QStringList& arguments)
{
    // Hints reach the status bar through event().
    try {
        LoadSettings();
    } catch (const SettingsError& error) {
        reportUnexpectedError(QString::fromStdString(error.what()));
        return;
    }
    ParseCommandLine(arguments);

    // The list directory keeps the spelling of the setting: the current
    // directory would come back with its links resolved, and the start-up
    // list, named through the same spelling, would match no List menu item.
    const QString startupDir = fromPath(m_settings.defstartupdir);
    if (!startupDir.isEmpty() && directoryExists(m_settings.defstartupdir) && QDir::setCurrent(startupDir)) {
        m_listDirectory = QDir::cleanPath(QDir(startupDir).absolutePath());
    } else {
        m_settings.defstartupdir.clear();
        m_listDirectory = QDir::currentPath();
    }
    if (!m_listDirectory.endsWith('/'))
        m_listDirectory += '/';

    m_catalogue.setListPath(m_settings.defstartuplist);

    m_helpFile = QCoreApplication::applicationDirPath() + "/TAVOVIEW.HLP";
    m_helpAvailable = fileExists(toPath(m_helpFile));
}

void TMainForm::LoadSettings()
{
    m_store = std::make_unique<QtSettingsStore>();
    MainWindowPlacement placement(*this);
    tavo::LoadSettings(m_settings, *m_store, placement);
    QFont font = CurrentTopic->font();
    font.setPointSize(std::max(1, m_settings.topicfontsize));
    CurrentTopic->setFont(font);
}

void TMainForm::SaveSettings()
{
    if (!m_store)
        m_store = std::make_unique<QtSettingsStore>();
    MainWindowPlacement placement(*this);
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
        m_noRegistry = true;
    if (effects.unknownSwitch)
        ShowErrorMessage(10);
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
    FormResize();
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
    m_listHandle.close();
    if (m_settings.reloadlastopenlist)
        m_settings.defstartuplist = m_catalogue.listPath();
    if (!m_noRegistry) {
        try {
            SaveSettings();
        } catch (const SettingsError& error) {
            reportUnexpectedError(QString::fromStdString(error.what()));
        }
    }
}

void TMainForm::FileExitClick()
{
    close();
}

// ---- messages and the status bar ----

void TMainForm::ShowErrorMessage(int number)
{
    m_dialogs.showMessage(this, Dialogs::MessageKind::Warning, "Warning",
        QString::fromStdString(warningText(Warning(number))));
}

void TMainForm::reportUnexpectedError(const QString& text)
{
    m_dialogs.showMessage(this, Dialogs::MessageKind::Error, QApplication::applicationName(), text);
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

// ---- what loading a list shows ----

void TMainForm::showBusy(const std::string& caption, const std::string& action)
{
    if (m_messageForm)
        m_messageForm->showBusy(fromPath(caption), QString::fromStdString(action));
}

void TMainForm::setBusyProgress(int percent)
{
    if (m_messageForm)
        m_messageForm->setProgress(percent);
}

void TMainForm::closeBusy()
{
    if (m_messageForm)
        m_messageForm->closeBusy();
}

void TMainForm::showWarning(Warning warning)
{
    ShowErrorMessage(static_cast<int>(warning));
}

void TMainForm::categoriesRebuilt(const std::vector<std::string>& entries)
{
    CategoryComboBox->setEntries(entries);
}

void TMainForm::updateListStatus(const std::string& listName, int topicCount)
{
    UpdateListStatus(fromPath(listName), topicCount);
}

void TMainForm::reportIoError(const std::string& message)
{
    reportUnexpectedError(fromPath(message));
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
    StatusBar->repaint();
    m_catalogue.setListPath(file);
    m_listHandle.close();
    if (m_catalogue.fill(m_settings.dontuseindexfile) == ListCatalogue::Source::Failed)
        return;

    try {
        if (!m_listHandle.open(file))
            throw IoError("cannot open the list");
        if (ZoomSpeedButton->isEnabled())
            ZoomSpeedButton->setChecked(false);
        CurrentTopic->clear();
        m_currentTopicId.clear();
        m_currentTopicOffset.clear();
        applyOpenListState();
        CategoryComboBox->setCurrentIndex(0);
        if (!TopicsStringGrid->isHidden()) {
            CategoryLabel->setEnabled(true);
            CategoryComboBox->setEnabled(true);
        }
        ShowCategory(CategoryComboBox->selectedCategory());
    } catch (const std::exception&) {
        m_dialogs.showMessage(this, Dialogs::MessageKind::Information, "Information",
            "Unable to open \"" + path + "\" !");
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
    setSpeedButtonUsable(SaveSpeedButton, false);
    setSpeedButtonUsable(CopySpeedButton, false);
    setSpeedButtonUsable(PrintSpeedButton, false);
    setSpeedButtonUsable(ZoomSpeedButton, false);
    CurrentTopic->setEnabled(false);
}

void TMainForm::OptionsCreateindexfileClick()
{
    m_catalogue.forcedRebuild = true;
    OpenList(fromPath(m_catalogue.listPath()));
    m_catalogue.forcedRebuild = false;
}

// ---- category view ----

int TMainForm::viewCount() const
{
    return m_topicView->viewCount();
}

void TMainForm::ShowCategory(char category)
{
    TopicTable records;
    if (m_catalogue.topicCount() >= 1) {
        BusyScope busy(*this, m_catalogue.listName(), "Getting topics of current category...");
        records = recordsOfCategory(m_catalogue.topics(), category, [this](int percent) { setBusyProgress(percent); });
    }
    m_topicView->setRecords(std::move(records));
    TopicsStringGrid->setCurrentIndex(m_topicView->index(0, 0));
    TopicsStringGrid->setEnabled(true);
    setPanel(1, QStringLiteral("Topics: %1  (%2 in current category)").arg(m_catalogue.topicCount()).arg(viewCount()),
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
    if (category == m_rememberedCategory)
        return;
    try {
        ShowCategory(category);
    } catch (const std::exception& error) {
        reportUnexpectedError(QString::fromStdString(error.what()));
    }
}

// ---- topics ----

void TMainForm::TopicsStringGridClick()
{
    if (!m_settings.singleclickview)
        return;
    try {
        LoadTopic();
    } catch (const std::exception& error) {
        reportUnexpectedError(QString::fromStdString(error.what()));
    }
}

void TMainForm::TopicsHeaderSizing(int section, int, int newWidth)
{
    if (section > 1)
        return;
    TopicsStringGrid->setColumnWidth(section, std::max(0, newWidth - 2));
    FormResize();
}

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
    const int row = std::clamp(TopicsStringGrid->currentIndex().row(), 0, viewCount() - 1);
    const TopicRecord& record = m_topicView->records()[std::size_t(row)];

    setApplicationHint(kLoadingTopicHint);
    StatusBar->repaint();

    const auto length = parseDecimal32(record.length);
    if (!length)
        throw IoError("'" + record.length + "' is not a valid integer value");
    const bool hourglass = *length > 5000;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorRestore {
        bool active;
        ~CursorRestore()
        {
            if (active)
                QApplication::restoreOverrideCursor();
        }
    } restore { hourglass };

    const auto offset = parseDecimal32(record.offset);
    if (!offset)
        throw IoError("'" + record.offset + "' is not a valid integer value");
    const std::string bytes = m_listHandle.readAt(*offset, *length);

    showTopicText(*CurrentTopic, bytes, m_settings.topicformatting && !record.title.empty());

    m_currentTopicId = fromWindows1252(record.identifier);
    m_currentTopicOffset = QString::fromStdString(record.offset);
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
    QDir::setCurrent(m_listDirectory);
    for (QAction* item : std::as_const(m_listItems)) {
        m_listGroup->removeAction(item);
        delete item;
    }
    m_listItems.clear();
    m_checkedListItem = nullptr;

    const std::string current = m_catalogue.listPath();
    m_listMenu = tavo::BuildListMenu(findListFiles(QDir::currentPath().toStdString()),
        toPath(m_listDirectory), current, !current.empty() && fileExists(current));

    QAction* checked = m_listMenu.otherChecked ? ListOther : nullptr;
    for (const ListMenuItem& entry : m_listMenu.items) {
        auto* item = new QAction(fromPath(entry.caption), this);
        item->setObjectName(QString::fromStdString(entry.name));
        item->setStatusTip(fromPath(entry.hint));
        item->setData(fromPath(entry.path));
        item->setCheckable(true);
        m_listGroup->addAction(item);
        if (entry.checked)
            checked = item;
        if (entry.isDefault) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (!entry.shortcut.empty())
            item->setShortcut(QKeySequence(QString::fromStdString(entry.shortcut)));
        connect(item, &QAction::triggered, this, [this, item] { ListListFileClick(item); });
        ListMenu->insertAction(ListMenuSeparator1, item);
        m_listItems.append(item);
    }
    setListCheck(checked);
    ListMenuSeparator1->setVisible(m_listMenu.separatorVisible);
    ListOther->setText(QString::fromStdString(m_listMenu.otherCaption));
}

void TMainForm::ListMenuClick()
{
    if (m_listItems.isEmpty() && m_checkedListItem == ListOther)
        setListCheck(nullptr);
}

void TMainForm::ListListFileClick(QAction* item)
{
    setListCheck(item);
    OpenList(item->data().toString());
}

void TMainForm::ListOtherClick()
{
    // Triggering a checkable action toggles it first; the mark moves only below.
    setListCheck(m_checkedListItem);
    const QString chosen = m_dialogs.getOpenFileName(this, "Open list", "List files (*.lst)|*.lst");
    if (chosen.isEmpty())
        return;
    if (!m_listItems.isEmpty())
        setListCheck(ListOther);
    const int match = findListMenuItem(m_listMenu, toPath(chosen));
    if (match >= 0)
        setListCheck(m_listItems[match]);
    OpenList(chosen);
}

void TMainForm::setListCheck(QAction* checked)
{
    m_checkedListItem = checked;
    for (QAction* action : m_listGroup->actions())
        action->setChecked(action == checked);
}
