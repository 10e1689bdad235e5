#pragma once

#include "ui/guarded_handler.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QMenu;
class QPoint;
class QPrinter;
class QToolButton;

namespace tavo {

class Dialogs;
class ListSession;
class SettingsStore;
struct Settings;
class TopicPane;

// Copy, save and print of the shown topic, from the File menu, the pane's
// context menu and the tool bar, and what they keep for the run: the folder
// last saved to and the printer.
class TopicFileCommands : public QObject {
public:
    // The controls the window made for these commands, which they answer.
    struct Controls {
        QMenu& fileMenu;
        QAction& fileCopy;
        QAction& fileSave;
        QAction& filePrint;
        QAction& fileMenuSeparator;
        QMenu& popupMenu;
        QAction& copySelection;
        QAction& copyTopic;
        QAction& saveTopic;
        QToolButton& saveButton;
        QToolButton& copyButton;
        QToolButton& printButton;
    };
    // The list folder (`listDirectory`, ending in '/') and the settings are
    // read when asked: the configuration dialog may change them.
    TopicFileCommands(QWidget& window, const Controls& controls, TopicPane& pane, const ListSession& session,
        const Settings& settings, const QString& listDirectory, Dialogs& dialogs, const HandlerGuard& guard, QObject* parent);
    ~TopicFileCommands() override;

    // "lastsavedir" in the section Config: read at start, written at exit
    // once a topic was saved (SettingsError when the store refuses it).
    void load(SettingsStore& store);
    void save(SettingsStore& store) const;

private:
    void FileMenuClick();
    void FileCopyClick();
    void CopySpeedButtonClick();
    void CopyselectionClick();
    void CurrentTopicPopupMenuPopup();
    void CurrentTopicContextMenu(const QPoint& position);
    void FileSaveClick();
    void FilePrintClick();

    QWidget& m_window;
    Controls m_controls;
    TopicPane& m_pane;
    const ListSession& m_session;
    const Settings& m_settings;
    const QString& m_listDirectory;
    Dialogs& m_dialogs;
    std::string m_lastSaveFolder; // bytes
    // Made at the first print and kept, so that the dialog's choices hold for the run.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace tavo
