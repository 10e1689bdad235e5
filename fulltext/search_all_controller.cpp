/*
 * Runs the dock pane that searches the text of topics, in the open list or in each list of its
 * folder. A change of text or options goes to restartSearch, which cancels the search before it
 * and queues a request to a worker living on its own thread. Hits come back in batches tagged with
 * a generation number, and those of an older generation are dropped. The model fills from these
 * batches, and opening one of its rows shows the topic through the session and marks the hit.
 * Settings are loaded with signals blocked, so that restoring them starts no search.
 */
#include "fulltext/search_all_controller.h"

#include "fulltext/search_all_model.h"
#include "fulltext/search_all_pane.h"
#include "session/list_session.h"
#include "text/list_text_qstring.h"
#include "view/topic_pane.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>
#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTreeView>

namespace tavo {

namespace {

// saveState stamps the layout with this number and restoreState refuses a layout that bears
// another. Changing it therefore drops the stored placement: m_placed stays false and the pane
// gets its default height when first opened.
constexpr int kDockStateVersion = 18;

std::string yesNo(bool on)
{
    return on ? "1" : "0";
}

QString searching()
{
    return QCoreApplication::translate("tavo::SearchAllController", "Searching...");
}

QString noHits()
{
    return QCoreApplication::translate("tavo::SearchAllController", "No hits.");
}

} // namespace

SearchAllController::SearchAllController(SearchAllHost& host, ListSession& session, TopicPane& topicPane, HandlerGuard guard,
    QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_session(session)
    , m_topicPane(topicPane)
    , m_guard(guard)
{
    // Batches travel from the worker's thread to this one, and a queued signal can only carry
    // argument types the meta-object system knows. This has to happen before the first batch is
    // sent.
    qRegisterMetaType<std::shared_ptr<tavo::SearchAllBatch>>();
    QMainWindow& window = m_host.window();

    m_action = new QAction(QCoreApplication::translate("tavo::SearchAllController", "Search &all topics..."), &window);
    m_action->setObjectName("SearchSearchall");
    m_action->setShortcut(QKeySequence("Ctrl+Shift+F"));
    m_action->setStatusTip(QCoreApplication::translate("tavo::SearchAllController", "Search the text of every topic"));
    m_host.searchMenu().addAction(m_action);
    // The Search menu is hidden while no list is open; the keys work all the same.
    window.addAction(m_action);

    m_dock = new QDockWidget(QCoreApplication::translate("tavo::SearchAllController", "Search all topics"), &window);
    m_dock->setObjectName("SearchAllDock");
    m_pane = new SearchAllPane(m_dock);
    m_dock->setWidget(m_pane);
    window.addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();

    m_model = new SearchAllModel(this);
    m_pane->SearchAllResults->setModel(m_model);
    QHeaderView* header = m_pane->SearchAllResults->header();
    header->resizeSection(SearchAllModel::ListColumn, 90);
    header->resizeSection(SearchAllModel::TopicColumn, 90);
    header->resizeSection(SearchAllModel::TitleColumn, 220);

    // The worker gets no parent, because an object with a parent cannot be moved to another
    // thread. Its deletion hangs on the thread's finished signal instead.
    m_worker = new SearchAllWorker(&m_host.folderLists());
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_guard.connect(m_worker, &SearchAllWorker::hitsFound, this, &SearchAllController::hitsFound);
    m_guard.connect(m_worker, &SearchAllWorker::searchEnded, this, &SearchAllController::searchEnded);
    m_thread.setObjectName("SearchAllThread");
    m_thread.start();

    m_guard.connect(m_action, &QAction::triggered, this, &SearchAllController::SearchSearchallClick);
    m_guard.connect(m_pane->SearchAllText, &QComboBox::editTextChanged, this, &SearchAllController::restartSearch);
    for (QCheckBox* box : { m_pane->SearchAllCase, m_pane->SearchAllWords, m_pane->SearchAllRegex })
        m_guard.connect(box, &QCheckBox::toggled, this, &SearchAllController::restartSearch);
    m_guard.connect(m_pane->SearchAllScope, &QComboBox::currentIndexChanged, this, &SearchAllController::restartSearch);
    // Enter and a double click (which the style makes an activation).
    m_guard.connect(m_pane->SearchAllResults, &QTreeView::activated, this, &SearchAllController::resultActivated);
    m_guard.connect(m_pane->SearchAllText->lineEdit(), &QLineEdit::returnPressed, this, &SearchAllController::fieldEntered);
    m_guard.connect(m_pane, &SearchAllPane::escapePressed, this, &SearchAllController::leavePane);
    buildHitKeys(window);
}

void SearchAllController::buildHitKeys(QMainWindow& window)
{
    // While the pane is shown, F3 and Shift+F3 walk its hits from anywhere
    // in the window, and in the pane when it floats as a window of its own.
    // Never in a menu: they only stand for their keys.
    const auto hitKey = [&](const char* name, const QKeySequence& key) {
        auto* action = new QAction(m_dock);
        action->setObjectName(name);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        // Disabled until the dock reports itself visible, so that F3 is left to other actions
        // while there are no hits on screen to walk.
        action->setEnabled(false);
        window.addAction(action);
        m_dock->addAction(action);
        return action;
    };
    m_nextHit = hitKey("SearchAllNextHit", QKeySequence(Qt::Key_F3));
    m_previousHit = hitKey("SearchAllPreviousHit", QKeySequence(Qt::SHIFT | Qt::Key_F3));
    m_guard.connect(m_nextHit, &QAction::triggered, this, &SearchAllController::goToNextHit);
    m_guard.connect(m_previousHit, &QAction::triggered, this, &SearchAllController::goToPreviousHit);
    // Qt sends this signal also when the dock is tabbed with others and its tab is selected or
    // left, so the keys follow what is really in view and not just whether the pane is open.
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        m_nextHit->setEnabled(visible);
        m_previousHit->setEnabled(visible);
    });
}

SearchAllController::~SearchAllController()
{
    // The order matters. quit only ends the thread's event loop once the running call has
    // returned, so the cancel flag is set first to let a search stop early; wait then keeps the
    // QThread from being destroyed while it still runs.
    cancelSearch();
    m_thread.quit();
    m_thread.wait();
}

void SearchAllController::loadSettings()
{
    QStringList history;
    for (int i = 0; i < kSearchAllHistoryLength; ++i) {
        const std::optional<std::string> text = m_host.readSetting("history" + std::to_string(i));
        // Counts an emptied entry too, though it ends the loop: with "a", "b" and "" stored, the
        // field gets two entries and m_storedHistory becomes 3.
        if (text)
            m_storedHistory = i + 1;
        if (!text || text->empty())
            break;
        history << QString::fromStdString(*text);
    }
    {
        // Adding items to an empty combo box selects the first and so changes its edit text, which
        // would start a search. The text is cleared again before the blocker goes, so the pane
        // opens with an empty field and a filled history.
        const QSignalBlocker blocker(m_pane->SearchAllText);
        m_pane->SearchAllText->addItems(history);
        m_pane->SearchAllText->setEditText({});
    }
    auto flag = [&](const char* name, QCheckBox* box) {
        const std::optional<std::string> value = m_host.readSetting(name);
        if (value) {
            const QSignalBlocker blocker(box);
            box->setChecked(*value == "1");
        }
    };
    flag("matchcase", m_pane->SearchAllCase);
    flag("wholewords", m_pane->SearchAllWords);
    flag("regex", m_pane->SearchAllRegex);
    if (const std::optional<std::string> scope = m_host.readSetting("scope")) {
        const QSignalBlocker blocker(m_pane->SearchAllScope);
        m_pane->SearchAllScope->setCurrentIndex(*scope == "1" ? SearchAllPane::EveryList : SearchAllPane::ThisList);
    }
    if (const std::optional<std::string> state = m_host.readSetting("dockstate")) {
        // A layout that is refused leaves m_placed false, and SearchSearchallClick then sizes the
        // dock itself. m_used is set either way, since a stored state shows that the pane was in
        // use before.
        m_placed = m_host.window().restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)), kDockStateVersion);
        m_used = true;
    }
}

void SearchAllController::saveSettings()
{
    // Nothing is written for a pane never shown: the settings of a user who
    // does not search all topics stay as they were.
    if (!m_used)
        return;
    // With 2 entries in the field and m_storedHistory at 3, index 2 is written as an empty string,
    // which is where loadSettings stops reading.
    const int count = m_pane->SearchAllText->count();
    // The entries beyond the history's end are emptied where they were stored.
    for (int i = 0; i < std::max(count, m_storedHistory); ++i)
        m_host.writeSetting("history" + std::to_string(i),
            i < count ? m_pane->SearchAllText->itemText(i).toStdString() : std::string());
    m_host.writeSetting("matchcase", yesNo(m_pane->SearchAllCase->isChecked()));
    m_host.writeSetting("wholewords", yesNo(m_pane->SearchAllWords->isChecked()));
    m_host.writeSetting("regex", yesNo(m_pane->SearchAllRegex->isChecked()));
    m_host.writeSetting("scope", m_pane->SearchAllScope->currentIndex() == SearchAllPane::EveryList ? "1" : "0");
    m_host.writeSetting("dockstate", m_host.window().saveState(kDockStateVersion).toBase64().toStdString());
}

void SearchAllController::SearchSearchallClick()
{
    // Read before show(), which would make it true; the steps below need to know whether the pane
    // was hidden until now.
    const bool wasShown = m_dock->isVisible();
    m_used = true;
    m_dock->show();
    if (!m_placed) {
        // Until the settings give it a place, the pane takes a third of the height.
        m_placed = true;
        m_host.window().resizeDocks({ m_dock }, { m_host.window().height() / 3 }, Qt::Vertical);
    }
    m_dock->raise();
    // The pane takes its height from the grid: the current row stays in view.
    if (!wasShown)
        QTimer::singleShot(0, this, [this] { m_host.keepCurrentTopicInView(); });
    m_pane->SearchAllText->setFocus(Qt::ShortcutFocusReason);
    // With all of the old text selected, typing replaces it, while Enter still uses it.
    m_pane->SearchAllText->lineEdit()->selectAll();
    // The scope may have changed while the pane was hidden (another list opened).
    if (!wasShown && !m_pane->SearchAllText->currentText().isEmpty())
        restartSearch();
}

void SearchAllController::cancelSearch()
{
    // The flag is shared with the request, so the worker's copy outlives the reset here. Nothing
    // waits for the search to stop: it may still send batches, which restartSearch makes stale by
    // raising the generation. Calling this with no search under way does nothing.
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
}

void SearchAllController::restartSearch()
{
    cancelSearch();
    // Raised before any early return, so that batches of the old search still waiting in the event
    // queue cannot fill the model again after it has been cleared, not even when the new text is
    // empty or unusable.
    ++m_generation;
    m_searchedFolder.clear();
    m_model->clear();
    const QString text = m_pane->SearchAllText->currentText();
    m_pane->SearchAllError->hide();
    if (text.isEmpty()) {
        showStatus({});
        return;
    }
    const FulltextOptions options { m_pane->SearchAllCase->isChecked(), m_pane->SearchAllWords->isChecked(),
        m_pane->SearchAllRegex->isChecked() };
    const std::string bytes = toListText(text);
    // A character the lists' code page lacks would be searched for as '?'.
    if (fromListText(bytes) != text) {
        m_pane->SearchAllError->setText(QCoreApplication::translate("tavo::SearchAllController",
            "The text holds characters that no list can hold (they are not in Windows-1252)."));
        m_pane->SearchAllError->show();
        showStatus(noHits());
        return;
    }
    // Built and checked on this thread, so that an error shows at once and no request goes out for
    // it. Being const, the pattern can be shared with the worker without a lock.
    auto pattern = std::make_shared<const FulltextPattern>(bytes, options);
    if (!pattern->usable()) {
        m_pane->SearchAllError->setText(QString::fromStdString(pattern->error()));
        m_pane->SearchAllError->show();
        showStatus({});
        return;
    }

    SearchAllRequest request;
    request.generation = m_generation;
    request.pattern = std::move(pattern);
    request.openList = m_host.openList();
    if (m_pane->SearchAllScope->currentIndex() == SearchAllPane::EveryList) {
        const std::string folder = m_host.listFolder();
        request.paths = listPathsInFolder(folder);
        // showStatus names this folder below the counts. It is cleared again for a folder without
        // lists, as that message already names it.
        m_searchedFolder = QString::fromStdString(folder);
        if (request.paths.empty()) {
            m_searchedFolder.clear();
            showStatus(
                QCoreApplication::translate("tavo::SearchAllController", "No lists in %1.").arg(QString::fromStdString(folder)));
            return;
        }
    } else if (request.openList) {
        request.paths.push_back(request.openList->path);
    } else {
        showStatus(QCoreApplication::translate("tavo::SearchAllController", "No list is open."));
        return;
    }
    // Each search gets a flag of its own. Setting the old one back to false would revive a
    // cancelled search that has not yet looked at it.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    request.cancel = m_cancel;
    // Counted only here, past all the early returns, so that each request queued is matched by one
    // decrement in searchEnded.
    ++m_running;
    showStatus(searching());
    // With the worker as context object the call runs on the worker's thread, and the request is
    // captured by value because this function returns first. Requests queue up there, so a new one
    // starts only when the cancelled one before it has returned.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, request] { worker->run(request); }, Qt::QueuedConnection);
}

void SearchAllController::showStatus(const QString& prefix, const QStringList& notes)
{
    QString text = prefix;
    // Counts are left out where they would say nothing. "Searching..." with no rows yet gives
    // "Searching... 0 hits in 0 topics", an empty prefix with one row gives "1 hit in 1 topic",
    // and "No hits." or "No list is open." with an empty model stands alone.
    if (m_model->rowCount() > 0 || prefix == searching() || prefix.isEmpty()) {
        const int hits = m_model->rowCount();
        const int topics = m_model->topicCount();
        if (hits > 0 || !prefix.isEmpty()) {
            const QString counts = QCoreApplication::translate("tavo::SearchAllController", "%1 %2 in %3 %4")
                                       .arg(hits)
                                       .arg(hits == 1 ? QCoreApplication::translate("tavo::SearchAllController", "hit")
                                                      : QCoreApplication::translate("tavo::SearchAllController", "hits"))
                                       .arg(topics)
                                       .arg(topics == 1 ? QCoreApplication::translate("tavo::SearchAllController", "topic")
                                                        : QCoreApplication::translate("tavo::SearchAllController", "topics"));
            text = prefix.isEmpty() ? counts : prefix + " " + counts;
        }
    }
    if (!m_searchedFolder.isEmpty())
        text += "\n" + QCoreApplication::translate("tavo::SearchAllController", "Searched the lists of %1").arg(m_searchedFolder);
    for (const QString& note : notes)
        text += "\n" + note;
    m_pane->SearchAllStatus->setText(text);
}

void SearchAllController::hitsFound(quint64 generation, std::shared_ptr<SearchAllBatch> batch)
{
    // Cancelling does not take back batches already queued, so the generation decides whether a
    // batch belongs to the text now in the field.
    if (generation != m_generation || !batch)
        return;
    // Taken before the append. Only the batch that brings the first rows sets the current row;
    // later ones leave the user's choice where it is.
    const bool first = m_model->rowCount() == 0;
    m_model->append(*batch);
    if (first && m_model->rowCount() > 0)
        m_pane->SearchAllResults->setCurrentIndex(m_model->index(0, 0));
    showStatus(searching());
}

void SearchAllController::searchEnded(quint64 generation, QStringList notes, bool)
{
    // Done for superseded searches as well, since each of them was counted when queued. Only the
    // status text is reserved for the newest generation.
    --m_running;
    if (generation == m_generation) {
        if (m_model->rowCount() == 0)
            showStatus(noHits(), notes);
        else
            showStatus({}, notes);
    }
    emit searchFinished();
}

void SearchAllController::rememberText()
{
    const QString text = m_pane->SearchAllText->currentText();
    if (text.isEmpty())
        return;
    QComboBox* field = m_pane->SearchAllText;
    // Removing and inserting entries can change the edit text, and the signal for that would
    // restart the search and clear the very hits the user is about to open.
    const QSignalBlocker blocker(field);
    // Newest first, each text once.
    const int kept = field->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (kept == 0)
        return;
    // With "a", "b", "c" in the history and "c" searched again, index 2 is removed and "c" put in
    // front, giving "c", "a", "b".
    if (kept > 0)
        field->removeItem(kept);
    field->insertItem(0, text);
    while (field->count() > kSearchAllHistoryLength)
        field->removeItem(field->count() - 1);
    // The moves above may have left another entry in the field, so the searched text is put back
    // while signals are still blocked.
    field->setCurrentIndex(0);
    field->setEditText(text);
}

void SearchAllController::fieldEntered()
{
    // Enter runs the search and moves to its results; which hit to open, and
    // so whether to leave the open list, is the user's choice.
    rememberText();
    // Without hits, or before the first batch is in, the focus stays in the field so that the text
    // can be changed.
    if (m_model->rowCount() == 0)
        return;
    QTreeView* results = m_pane->SearchAllResults;
    if (!results->currentIndex().isValid())
        results->setCurrentIndex(m_model->index(0, 0));
    results->setFocus(Qt::OtherFocusReason);
}

void SearchAllController::leavePane()
{
    // The pane stays, its hits kept; the keys go back to the topics.
    m_host.focusTopicsGrid();
}

void SearchAllController::resultActivated(const QModelIndex& index)
{
    if (index.isValid())
        openHit(index.row());
}

void SearchAllController::openHit(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    rememberText();
    const SearchAllHit& hit = m_model->hit(row);
    const SearchedList& list = m_model->listOf(row);
    // The offset comes from the table the hit was found in, so the session can look the topic up
    // by its place in the file and need not share that table's indexes.
    const std::int32_t offset = list.topics->offset(hit.hit.topicIndex);
    // Copied: opening another list may end the search that holds the hit.
    const FulltextHit found = hit.hit;
    const std::string path = list.path;
    // As a link or the history would: through its index, into the history.
    if (!m_session.showTopicAt(path, offset))
        return;
    // The hit's line counts from 1.
    if (found.line == 0 || found.line > std::uint32_t(std::numeric_limits<int>::max()))
        return;
    m_topicPane.markRange({ int(found.line - 1), found.column, found.length });
}

void SearchAllController::goToNextHit()
{
    QTreeView* results = m_pane->SearchAllResults;
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = results->currentIndex();
    // Stops at the end instead of wrapping: with 5 rows and row 4 current, min(5, 4) is 4 and the
    // last hit is opened again. Without a current row the walk begins at row 0.
    const int row = current.isValid() ? std::min(current.row() + 1, rows - 1) : 0;
    // Made current before openHit, because opening another list may end this search and take its
    // rows away.
    results->setCurrentIndex(m_model->index(row, 0));
    openHit(row);
}

void SearchAllController::goToPreviousHit()
{
    QTreeView* results = m_pane->SearchAllResults;
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const QModelIndex current = results->currentIndex();
    // The mirror of goToNextHit: from row 0, max(-1, 0) stays at 0, and without a current row it
    // too begins at the first hit, not the last.
    const int row = current.isValid() ? std::max(current.row() - 1, 0) : 0;
    results->setCurrentIndex(m_model->index(row, 0));
    openHit(row);
}

} // namespace tavo
