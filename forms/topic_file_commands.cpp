/*
 * Connects the File menu, the context menu and the tool bar to copying, saving and printing the
 * topic pane, each through the guard. The menus are adjusted just before they open, from the
 * session's shown topic or the pane's selection. A save gathers the list's path and folders,
 * starts from the folder last used and remembers where the file went; load and save carry that
 * folder from and to the settings store.
 */
#include "forms/topic_file_commands.h"

#include "session/list_session.h"
#include "shell/settings.h"
#include "text/list_text_qstring.h"
#include "view/topic_export.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QToolButton>

namespace tavo {

namespace {

const char* const kConfigSection = "Config";
const char* const kLastSaveDir = "lastsavedir";

} // namespace

TopicFileCommands::TopicFileCommands(QWidget& window, const Controls& controls, TopicPane& pane, const ListSession& session,
    const Settings& settings, const QString& listDirectory, Dialogs& dialogs, const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_controls(controls)
    , m_pane(pane)
    , m_session(session)
    , m_settings(settings)
    , m_listDirectory(listDirectory)
    , m_dialogs(dialogs)
{
    guard.connect(&controls.fileMenu, &QMenu::aboutToShow, this, &TopicFileCommands::FileMenuClick);
    guard.connect(&controls.fileCopy, &QAction::triggered, this, &TopicFileCommands::FileCopyClick);
    guard.connect(&controls.fileSave, &QAction::triggered, this, &TopicFileCommands::FileSaveClick);
    guard.connect(&controls.filePrint, &QAction::triggered, this, &TopicFileCommands::FilePrintClick);
    // Under the default policy the pane would get a context menu event instead, and
    // customContextMenuRequested would not be emitted.
    pane.setContextMenuPolicy(Qt::CustomContextMenu);
    guard.connect(&pane, &QWidget::customContextMenuRequested, this, &TopicFileCommands::CurrentTopicContextMenu);
    guard.connect(&controls.popupMenu, &QMenu::aboutToShow, this, &TopicFileCommands::CurrentTopicPopupMenuPopup);
    guard.connect(&controls.copySelection, &QAction::triggered, this, &TopicFileCommands::CopyselectionClick);
    guard.connect(&controls.copyTopic, &QAction::triggered, this, &TopicFileCommands::FileCopyClick);
    guard.connect(&controls.saveTopic, &QAction::triggered, this, &TopicFileCommands::FileSaveClick);
    guard.connect(&controls.saveButton, &QToolButton::clicked, this, &TopicFileCommands::FileSaveClick);
    // Unlike the copy items of the two menus, which take the whole topic, the button goes through
    // copySelectionOrTopic.
    guard.connect(&controls.copyButton, &QToolButton::clicked, this, &TopicFileCommands::CopySpeedButtonClick);
    guard.connect(&controls.printButton, &QToolButton::clicked, this, &TopicFileCommands::FilePrintClick);
}

// Defined here, where QPrinter is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
TopicFileCommands::~TopicFileCommands() = default;

void TopicFileCommands::load(SettingsStore& store)
{
    // A missing value, or one that is not a plain string, leaves the folder as it was.
    if (const auto folder = store.read(kConfigSection, kLastSaveDir); folder && folder->isPlainString)
        m_lastSaveFolder = folder->text;
}

// Only once there is something to say: a store that never saw a save keeps
// the designed values alone.
void TopicFileCommands::save(SettingsStore& store) const
{
    if (!m_lastSaveFolder.empty() && !store.write(kConfigSection, kLastSaveDir, m_lastSaveFolder))
        throw SettingsError(std::string("Failed to set data for '") + kLastSaveDir + "'");
}

void TopicFileCommands::FileMenuClick()
{
    const bool shown = m_session.shown() != nullptr;
    for (QAction* item : { &m_controls.fileCopy, &m_controls.fileSave, &m_controls.filePrint }) {
        item->setEnabled(shown);
        item->setVisible(shown);
    }
    m_controls.fileMenuSeparator.setVisible(shown);
}

void TopicFileCommands::FileCopyClick()
{
    copyWholeTopic(m_pane);
}

void TopicFileCommands::CopySpeedButtonClick()
{
    copySelectionOrTopic(m_pane);
}

void TopicFileCommands::CopyselectionClick()
{
    copySelection(m_pane);
}

void TopicFileCommands::CurrentTopicPopupMenuPopup()
{
    m_controls.copySelection.setVisible(m_pane.hasSelection());
}

void TopicFileCommands::CurrentTopicContextMenu(const QPoint& position)
{
    // A scroll area reports the position in its viewport's coordinates, so the viewport maps it to
    // the screen. Opening the menu emits aboutToShow, which runs CurrentTopicPopupMenuPopup first.
    m_controls.popupMenu.popup(m_pane.viewport()->mapToGlobal(position));
}

void TopicFileCommands::FileSaveClick()
{
    const QString openList = QFile::decodeName(QByteArray::fromStdString(m_session.catalogue().listPath()));
    SaveProtection lists { openList, { m_listDirectory } };
    // The open list may lie outside the configured list folder, so its own folder is added: with
    // /a/x open, /a joins m_listDirectory. With no list open there is none to add.
    if (!openList.isEmpty())
        lists.listFolders << QFileInfo(openList).absolutePath();
    const ShownTopic* shown = m_session.shown();
    // With no topic shown, the identifier and the offset are both passed on empty.
    const QString id = shown ? fromListText(shown->identifier()) : QString();
    const QString offset = shown ? QString::fromStdString(shown->store->offsetText(shown->topic)) : QString();
    const QString saved = saveTopicIn(&m_window, m_pane, id, offset, m_dialogs, saveStartFolder(m_lastSaveFolder), lists);
    // An empty result keeps the previous folder. Otherwise only the folder is kept, as file name
    // bytes: a topic saved as /b/t.txt leaves /b.
    if (!saved.isEmpty())
        m_lastSaveFolder = QFile::encodeName(QFileInfo(saved).absolutePath()).toStdString();
}

void TopicFileCommands::FilePrintClick()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Set only when the printer is made, so a later print does not reset a count chosen in the
        // dialog.
        m_printer->setCopyCount(1);
    }
    printTopic(&m_window, m_pane, *m_printer, m_dialogs, m_settings.showprintdialog);
}

} // namespace tavo
