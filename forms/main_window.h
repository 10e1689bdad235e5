#pragma once

#include "catalogue/catalogue_window_feedback.h"
#include "catalogue/list_opening.h"
#include "find/find_window_host.h"
#include "forms/busy_message_window.h"
#include "forms/help_and_dialogs.h"
#include "forms/program_start.h"
#include "platform/warning.h"
#include "session/list_session.h"
#include "session/list_window.h"
#include "shell/settings.h"
#include "ui/guarded_handler.h"
#include "view/topics_grid.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QHeaderView;
class QLabel;
class QMenu;
class QSplitter;
class QTimer;
class QToolButton;
class TFindForm;

namespace tavo {
class CategorySelector;
class Dialogs;
class FindHost;
class FindWindowHost;
class GoToActions;
class LinkResolver;
class TopicHistory;
class TopicLinks;
class GlossaryLookup;
class TopicPane;
struct TopicRange;
class TopicStore;
class ListMenuActions;
class ListOpeningActions;
class NoListPanel;
class StatusPanels;
class MenuShortcuts;
class QtSettingsStore;
class SearchAllController;
class BookmarksMenu;
class TopicViewModel;
class TopicsGrid;
class TextZoom;
class TopicFileCommands;
class TopicZoom;
class FindCommands;
class TopicsHeightShare;
} // namespace tavo

// The main window: owns the program-wide state and routes every event to
// the subsystem that does the work. Handlers connected to signals run
// through m_guard (m_guard.connect, with m_handlers as the context), so
// that nothing escapes into the loop.
class TMainForm : public QMainWindow,
                  private tavo::ListWindow,
                  private tavo::FindWindow,
                  private tavo::TopicsGridKeys,
                  private tavo::ConfigWindow {
    Q_OBJECT
public:
    // `arguments` excludes the program's own path.
    TMainForm(const QStringList& arguments, tavo::Dialogs& dialogs, QWidget* parent = nullptr);
    // With the help file at `helpFilePath` instead of the one beside the program.
    TMainForm(const QStringList& arguments, tavo::Dialogs& dialogs, const QString& helpFilePath, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The busy window, created with the main window and owned by it.
    TMessageForm* messageForm() const { return m_messageForm; }

    // Program-wide state, read by the other windows and by tests.
    tavo::Settings& settings() { return m_settings; }
    const tavo::ListCatalogue& catalogue() const { return m_session.catalogue(); }
    const QString& listDirectory() const { return m_listDirectory; }
    // The open list and the shown topic, which every capability asks.
    tavo::ListSession& session() { return m_session; }
    QString currentTopicId() const;
    QString currentTopicOffset() const;
    bool topicIsShown() const override { return m_session.shown() != nullptr; }
    bool noRegistry() const { return m_start.noRegistry(); }
    QString statusPanelText(int panel) const;
    int viewCount() const;

    // Unless the list was opened, the open one, if any, stays as it was.
    tavo::ListOpening OpenList(const QString& path);
    // The same for a path as the file system spells it, in bytes.
    tavo::ListOpening OpenListFile(const std::string& file);
    void ShowCategory(char category);
    void LoadTopic() override;
    void BuildListMenu() override;

    // The help, the configuration dialog and the about box.
    tavo::HelpAndDialogs& helpAndDialogs() { return *m_helpAndDialogs; }
    // The find, whose dialog searches through it.
    tavo::FindCommands& find() { return *m_find; }
    // While set, the grid's selected row is a fresh find hit.
    bool findHitMarker() const;
    void setFindHitMarker(bool on) override;

    // Links, history and go to (main_window_navigation.cpp). The session's
    // showTopicAt, for the tests.
    bool showTopicAt(const std::string& listPath, std::int32_t offset) { return m_session.showTopicAt(listPath, offset); }
    tavo::TopicLinks* topicLinks() const { return m_topicLinks; }
    tavo::TopicHistory* topicHistory() const { return m_topicHistory; }
    tavo::GoToActions* goToActions() const { return m_goTo; }
    // The search of all topics: its command, its pane and its searches.
    tavo::SearchAllController* searchAll() const { return m_searchAll; }

    // Controls, named as their objectName.
    QFrame* CoolBar = nullptr;
    QWidget* PanelToolBar = nullptr;
    QLabel* CategoryLabel = nullptr;
    tavo::CategorySelector* CategoryComboBox = nullptr;
    QToolButton* SaveSpeedButton = nullptr;
    QToolButton* CopySpeedButton = nullptr;
    QToolButton* PrintSpeedButton = nullptr;
    QToolButton* FindSpeedButton = nullptr;
    QToolButton* ZoomSpeedButton = nullptr;
    QToolButton* PrevSpeedButton = nullptr;
    QToolButton* NextSpeedButton = nullptr;
    QFrame* TopicsHeaderPanel = nullptr;
    QHeaderView* TopicsHeader = nullptr;
    tavo::TopicsGrid* TopicsStringGrid = nullptr;
    QSplitter* Splitter = nullptr;
    tavo::TopicPane* CurrentTopic = nullptr;
    QStatusBar* StatusBar = nullptr;
    QTimer* Timer = nullptr;

    QMenu* FileMenu = nullptr;
    QAction* FileCopy = nullptr;
    QAction* FileSave = nullptr;
    QAction* FilePrint = nullptr;
    QAction* FileMenuSeparator1 = nullptr;
    QAction* FileExit = nullptr;
    QMenu* ListMenu = nullptr;
    QAction* ListMenuSeparator1 = nullptr;
    QAction* ListOther = nullptr;
    QMenu* OptionsMenu = nullptr;
    QAction* OptionsCreateindexfile = nullptr;
    QAction* OptionsMenuSeparator1 = nullptr;
    QMenu* SearchMenu = nullptr;
    QAction* SearchFind = nullptr;
    QAction* SearchSearchagain = nullptr;
    QAction* SearchSearchprevious = nullptr;
    QMenu* CurrentTopicPopupMenu = nullptr;
    QAction* Copyselection = nullptr;
    QAction* Copytopic = nullptr;
    QAction* Savetopic = nullptr;

    QAction* OptionsConfiguration = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpHelpindex = nullptr;
    QAction* HelpMenuSeparator1 = nullptr;
    QAction* HelpAbout = nullptr;
    QAction* OptionsZoomtopic = nullptr;
    tavo::TextZoom* m_textZoom = nullptr;
    // Never shown: it answers to Esc from outside the menu.
    QAction* OptionsUnzoomtopic = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildPanes();
    void buildStatusBar();
    // Accessible names and descriptions, the keys of Exit and Copy topic, keys in the tool tips.
    void describeControls();
    QToolButton* makeSpeedButton(const char* name, const char* icon, const QString& hint, int left);

    void FormCreate(const QStringList& arguments, const QString& helpFilePath);
    void ParseCommandLine(const QStringList& arguments);
    void FormShow();
    void TimerTimer();
    bool FormCloseQuery();
    void FormClose();
    void LoadSettings();
    void SaveSettings();
    void ShowErrorMessage(tavo::Warning warning);
    void UpdateListStatus(const QString& listName, int topicCount);

    void ListMenuClick();
    void ListListFileClick(QAction* item);
    void ListOtherClick();
    void OptionsCreateindexfileClick();
    void TopicsStringGridClick();
    void TopicsHeaderSizing(int section, int oldWidth, int newWidth);
    void FormResize();
    void FileExitClick();

    void buildConfigurationMenu();
    void buildHelpMenu();
    // What only the window knows of the configuration dialog's "Ok" (ConfigWindow).
    void setListDirectory(const std::string& directory) override;
    // The topic pane's and the topics grid's font, and the grid's row height, from topicfontsize.
    void applyTopicFontSize() override;
    // The grid, the pane and the find in the code page the settings choose.
    void applyListCodePage() override;
    void listFolderNotFound(const std::string& folder) override;
    // Copy, save and print the shown topic.
    void buildTopicCommands();

    // The find.
    void buildSearchMenu();
    // What only the window knows of the find (FindWindow).
    void selectTopicRowAsClicked(int row) override;
    void setStatusHint(const QString& text) override;
    // The topics grid, the panes and the zoom.
    void buildZoomItems();
    void connectTopicViewHandlers();
    bool topicsGridKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool TopicsStringGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void TopicsStringGridKeyPress(QChar key);
    void TopicsStringGridDblClick();
    void TopicsStringGridSelectCell();
    void TopicsStringGridMouseDown();
    void TopicsStringGridExit();
    void PrevSpeedButtonClick();
    void NextSpeedButtonClick();

    // Links, history and go to.
    void buildNavigation();
    // What the session asks of the window while it seeks a topic (ListWindow).
    bool openListQuietly(const std::string& path) override;
    // What the window does as the session shows a topic: the hint and the
    // hourglass while it loads, the sought topic's row, the pane drawn.
    void showLoadingHint(std::size_t topic);
    void endLoadingHint(std::size_t topic, bool shown) noexcept;
    void makeSoughtTopicRowCurrent(tavo::ShowCause cause);
    void topicNowShown();
    void topicLinksResolvedLate();
    void restoreHintWhenIdle();

    void applyOpenListState();
    // ShowCategory without the first topic's loading.
    void showCategoryRows(char category);

    // File > "Open list...", the recent lists, drops, and the title.
    void buildListOpening();
    void loadRecentLists();
    void saveRecentLists();
    void OpenListAtPath(const QByteArray& path);
    void listBecameOpen();
    void updateWindowTitle();
    void setSpeedButtonUsable(QToolButton* button, bool usable);

    // What loading a list tells the window (CatalogueWindowFeedback's signals).
    void connectCatalogueFeedback();

    tavo::Dialogs& m_dialogs;
    tavo::HandlerGuard m_guard { *this, m_dialogs };
    TMessageForm* m_messageForm = new TMessageForm(this);
    tavo::CatalogueWindowFeedback m_feedback { *m_messageForm };
    std::unique_ptr<tavo::QtSettingsStore> m_store;
    tavo::Settings m_settings;
    // The open list and the shown topic.
    tavo::ListSession m_session { m_feedback };
    tavo::ProgramStart m_start;
    QString m_listDirectory; // ends in '/'

    tavo::TopicViewModel* m_topicView = nullptr;
    tavo::StatusPanels* m_status = nullptr;
    tavo::ListMenuActions* m_listMenu = nullptr;
    tavo::ListOpeningActions* m_opening = nullptr;
    tavo::NoListPanel* m_noList = nullptr;
    // Menus whose aboutToShow must run before their items' shortcuts.
    tavo::MenuShortcuts* m_menuShortcuts = nullptr;

    tavo::HelpAndDialogs* m_helpAndDialogs = nullptr;

    // Links, history and go to.
    tavo::TopicLinks* m_topicLinks = nullptr;
    tavo::GlossaryLookup* m_glossaryLookup = nullptr;
    tavo::TopicHistory* m_topicHistory = nullptr;
    tavo::GoToActions* m_goTo = nullptr;
    // While a link opens a list, what would be a box is the session's note instead.
    void tellOpening(tavo::Dialogs::MessageKind kind, const QString& caption, const QString& text);
    // The search of all topics (main_window_search_all.cpp).
    void buildSearchAll();
    tavo::SearchAllController* m_searchAll = nullptr;
    // Bookmarks (main_window_bookmarks.cpp).
    void buildBookmarks();
    void saveBookmarks();
    void reopenLastPlace(); // with reloadlastopenlist, once the start-up list is open
    tavo::BookmarksMenu* m_bookmarks = nullptr;
    tavo::TopicFileCommands* m_fileCommands = nullptr;
    tavo::TopicZoom* m_zoom = nullptr;
    tavo::FindCommands* m_find = nullptr;
    tavo::TopicsHeightShare* m_topicsShare = nullptr;

    // The owner of the capabilities (links, history, go to, the glossary, the
    // search of all topics, bookmarks, the opening of lists): the last
    // member, so that they are made after and destroyed before everything
    // they ask, and before the widgets they watch. A child of the window, so
    // that what they make is found in the window by its name.
    QObject m_capabilities { this };

    // The context of every connection to the window's own handlers and the
    // watcher of its panes' sizes. The very last member: once this class's
    // part of the window begins to go, neither a signal nor an event of the
    // children (the focus leaving the grid as they go) reaches it.
    class Handlers : public QObject {
    public:
        explicit Handlers(TMainForm& form)
            : m_form(form)
        {
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            m_form.watchLayout(watched, event);
            return false;
        }

    private:
        TMainForm& m_form;
    };
    void watchLayout(QObject* watched, QEvent* event);
    Handlers m_handlers { *this };

public:
    tavo::BookmarksMenu* bookmarksMenu() const { return m_bookmarks; }
    tavo::GlossaryLookup* glossaryLookup() const { return m_glossaryLookup; }
};
