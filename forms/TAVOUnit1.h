/*
 * Declares the main window, which holds the settings, the list catalogue, the file handle and the
 * menu state as its own members. Other windows reach that state through the inline accessors.
 * Private inheritance from the feedback interface lets this class pass itself to the catalogue,
 * while outside code cannot convert the window to that interface. Busy notices, progress, warnings
 * and rebuilt categories come back through those overrides.
 */
#pragma once

#include "catalogue/catalogue_feedback.h"
#include "catalogue/list_catalogue.h"
#include "platform/random_access_file.h"
#include "shell/list_menu_items.h"
#include "shell/settings.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QHeaderView;
class QLabel;
class QMenu;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QTimer;
class QToolButton;
class TMessageForm;

namespace tavo {
class CategorySelector;
class Dialogs;
class QtSettingsStore;
class TopicViewModel;
}

// The main window: owns the program-wide state and routes every event to
// the subsystem that does the work.
class TMainForm : public QMainWindow, private tavo::CatalogueFeedback {
    Q_OBJECT
public:
    // `arguments` excludes the program's own path.
    TMainForm(const QStringList& arguments, tavo::Dialogs& dialogs, QWidget* parent = nullptr);
    // Defined out of line because m_store is a unique_ptr to a class that is only forward declared
    // here, and deleting it needs the complete type.
    ~TMainForm() override;

    // Keeps a plain pointer that is null until this call, so the form must stay alive for as long
    // as the window may use it.
    void setMessageForm(TMessageForm* form) { m_messageForm = form; }

    // Program-wide state, read by the other windows and by tests.
    tavo::Settings& settings() { return m_settings; }
    // Handed out read-only, unlike the settings above, which a caller can change in place.
    const tavo::ListCatalogue& catalogue() const { return m_catalogue; }
    const QString& listDirectory() const { return m_listDirectory; }
    const QString& currentTopicId() const { return m_currentTopicId; }
    const QString& currentTopicOffset() const { return m_currentTopicOffset; }
    // Tests for emptiness, not for value: an offset of "0" still counts as a shown topic.
    bool topicIsShown() const { return !m_currentTopicOffset.isEmpty(); }
    bool helpAvailable() const { return m_helpAvailable; }
    bool noRegistry() const { return m_noRegistry; }
    QString statusPanelText(int panel) const;
    int viewCount() const;

    void OpenList(const QString& path);
    void ShowCategory(char category);
    void LoadTopic();
    void BuildListMenu();
    void ShowErrorMessage(int number);
    void setApplicationHint(const QString& hint);

    // Controls, named as their objectName.
    QFrame* CoolBar;
    QWidget* PanelToolBar;
    QLabel* CategoryLabel;
    tavo::CategorySelector* CategoryComboBox;
    QToolButton* SaveSpeedButton;
    QToolButton* CopySpeedButton;
    QToolButton* PrintSpeedButton;
    QToolButton* FindSpeedButton;
    QToolButton* ZoomSpeedButton;
    QToolButton* PrevSpeedButton;
    QToolButton* NextSpeedButton;
    QFrame* TopicsHeaderPanel;
    QHeaderView* TopicsHeader;
    QTableView* TopicsStringGrid;
    QSplitter* Splitter;
    QTextEdit* CurrentTopic;
    QStatusBar* StatusBar;
    QTimer* Timer;

    QMenu* FileMenu;
    QAction* FileExit;
    QMenu* ListMenu;
    QAction* ListMenuSeparator1;
    QAction* ListOther;
    QMenu* OptionsMenu;
    QAction* OptionsCreateindexfile;
    QAction* OptionsMenuSeparator1;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildPanes();
    void buildStatusBar();
    QToolButton* makeSpeedButton(const char* name, const char* icon, const QString& hint, int left);

    void FormCreate(const QStringList& arguments);
    void ParseCommandLine(const QStringList& arguments);
    void FormShow();
    void TimerTimer();
    bool FormCloseQuery();
    void FormClose();
    void LoadSettings();
    void SaveSettings();
    void HintToStatusBar();
    void UpdateListStatus(const QString& listName, int topicCount);

    void ListMenuClick();
    void ListListFileClick(QAction* item);
    void ListOtherClick();
    void setListCheck(QAction* checked);
    void OptionsCreateindexfileClick();
    void CategoryComboBoxEnter();
    void CategoryComboBoxChange();
    void TopicsStringGridClick();
    void TopicsHeaderSizing(int section, int oldWidth, int newWidth);
    void FormResize();
    void FileExitClick();

    void applyOpenListState();
    void setSpeedButtonUsable(QToolButton* button, bool usable);
    void reportUnexpectedError(const QString& text);
    // Lets a caller choose when a panel is painted; leaving the argument out means Now.
    enum class PanelPaint { Now, Later };
    void setPanel(int panel, const QString& text, PanelPaint paint = PanelPaint::Now);

    // What loading a list shows, for the catalogue.
    void showBusy(const std::string& caption, const std::string& action) override;
    // These overrides are private, so they are reached through the base interface and not by calls
    // on the window from outside.
    void setBusyProgress(int percent) override;
    void closeBusy() override;
    void showWarning(tavo::Warning warning) override;
    void categoriesRebuilt(const std::vector<std::string>& entries) override;
    void updateListStatus(const std::string& listName, int topicCount) override;
    void reportIoError(const std::string& message) override;

    // A reference cannot be rebound, so the object given to the constructor must outlive the
    // window.
    tavo::Dialogs& m_dialogs;
    TMessageForm* m_messageForm = nullptr;
    // Members are built in this order and destroyed in reverse, so the store exists before the
    // settings and the catalogue and goes after them.
    std::unique_ptr<tavo::QtSettingsStore> m_store;
    tavo::Settings m_settings;
    tavo::ListCatalogue m_catalogue;
    tavo::RandomAccessFile m_listHandle;
    tavo::TopicViewModel* m_topicView;
    QStandardItemModel* m_headerModel;
    // Three panels, so a valid panel index runs from 0 to 2.
    QLabel* m_panels[3];
    QActionGroup* m_listGroup;
    tavo::ListMenuModel m_listMenu;
    QList<QAction*> m_listItems;
    // Starts null, so code that unchecks the previous item must allow for there being none.
    QAction* m_checkedListItem = nullptr;

    QString m_listDirectory;
    QString m_applicationHint;
    QString m_currentTopicId;
    QString m_currentTopicOffset;
    bool m_helpAvailable = true;
    bool m_noRegistry = false;
    QString m_helpFile;
    // Starts as the zero character, which differs from every printable category letter.
    char m_rememberedCategory = 0;
};
