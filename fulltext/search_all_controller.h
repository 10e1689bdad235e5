#pragma once

#include "fulltext/search_all_host.h"
#include "fulltext/search_all_worker.h"
#include "ui/guarded_handler.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

class QAction;
class QDockWidget;
class QMainWindow;

namespace tavo {

class ListSession;
class SearchAllModel;
class SearchAllPane;
class TopicPane;

inline constexpr int kSearchAllHistoryLength = 19;

// The search of all topics: its command, its dock pane and the thread it
// searches in. Every key of the field starts a new search and cancels the
// one running; hits stream in as they are found.
class SearchAllController : public QObject {
    Q_OBJECT
public:
    // A hit is shown through `session` (showTopicAt) and marked in `topicPane`.
    SearchAllController(SearchAllHost& host, ListSession& session, TopicPane& topicPane, HandlerGuard guard,
        QObject* parent = nullptr);
    ~SearchAllController() override;

    // The pane's place and size, the history and the options, from the
    // settings and back. Load after the main window's settings are read.
    void loadSettings();
    void saveSettings();

    QAction* action() const { return m_action; }
    QDockWidget* dock() const { return m_dock; }
    SearchAllPane* pane() const { return m_pane; }
    SearchAllModel* model() const { return m_model; }
    // No search running.
    bool idle() const { return m_running == 0; }

    // Next and previous hit (F3, Shift+F3 while the pane is shown): the row
    // after or before the current one is made current and its topic opened.
    // Their keys' actions are enabled only then; whatever else in the window
    // answers those keys gives them up meanwhile (QAction::enabledChanged),
    // as two enabled shortcuts of one key would both go unanswered.
    void goToNextHit();
    void goToPreviousHit();
    void openHit(int row);
    QAction* nextHitAction() const { return m_nextHit; }
    QAction* previousHitAction() const { return m_previousHit; }

signals:
    // A search has ended, whether its hits are still the ones shown or not.
    void searchFinished();

private:
    void buildHitKeys(QMainWindow& window);
    void SearchSearchallClick();
    void restartSearch();
    void cancelSearch();
    void hitsFound(quint64 generation, std::shared_ptr<tavo::SearchAllBatch> batch);
    void searchEnded(quint64 generation, QStringList notes, bool stopped);
    void resultActivated(const QModelIndex& index);
    void fieldEntered();
    void leavePane();
    void rememberText();
    void showStatus(const QString& prefix, const QStringList& notes = {});

    SearchAllHost& m_host;
    ListSession& m_session;
    TopicPane& m_topicPane;
    HandlerGuard m_guard;
    QAction* m_action = nullptr;
    QAction* m_nextHit = nullptr;
    QAction* m_previousHit = nullptr;
    QDockWidget* m_dock = nullptr;
    SearchAllPane* m_pane = nullptr;
    SearchAllModel* m_model = nullptr;
    QThread m_thread;
    SearchAllWorker* m_worker = nullptr;
    bool m_placed = false;   // the pane has had its size
    bool m_used = false;     // shown in this run or an earlier one: its settings are kept
    int m_storedHistory = 0; // history entries the settings held at start
    quint64 m_generation = 0;
    int m_running = 0;
    // The folder the running search of every list reads, shown with its result.
    QString m_searchedFolder;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

} // namespace tavo
