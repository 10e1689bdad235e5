#include "find/find_search.h"

#include "find/find_host.h"
#include "text/list_text_qstring.h"
#include "ui/dialogs.h"
#include "view/topic_pane.h"

#include <QCoreApplication>

namespace tavo {

namespace {

// The busy state lasts exactly as long as the search, also when it throws.
class BusySearch {
public:
    explicit BusySearch(FindHost& host)
        : m_host(host)
    {
        m_host.setSearchBusy(true);
        m_host.setStatusHint(QCoreApplication::translate("tavo::FindSearch", "Searching..."));
    }
    ~BusySearch()
    {
        m_host.setStatusHint(QString());
        m_host.setSearchBusy(false);
    }
    BusySearch(const BusySearch&) = delete;
    BusySearch& operator=(const BusySearch&) = delete;

private:
    FindHost& m_host;
};

} // namespace

QString FindSearch::notFoundText(const QString& text)
{
    return QCoreApplication::translate("tavo::FindSearch", "Search string '%1' not found").arg(text);
}

void FindSearch::clearFindHitMarker(FindHost* host)
{
    m_findHit = false;
    if (host)
        host->setFindHitMarker(false);
}

void FindSearch::run(FindHost& host, const FindRequest& request, Direction direction)
{
    Focus focus = Focus::None;
    {
        BusySearch busy(host);
        focus = request.searchIn == 0 ? searchTopicView(host, request, direction) : searchTopicPane(host, request, direction);
    }
    // A disabled window takes no focus, so the hit gets it once the window
    // is enabled again. A control that cannot take it is passed over.
    if (focus == Focus::TopicsGrid)
        host.focusTopicsGrid();
    else if (focus == Focus::TopicPane && host.topicPane())
        host.topicPane()->setFocus(Qt::OtherFocusReason);
}

FindSearch::Focus FindSearch::searchTopicView(FindHost& host, const FindRequest& request, Direction direction)
{
    // The rows are bytes; so is the text the user typed, once encoded back.
    // A character the rows' code page lacks cannot be in them; its stand-in
    // '?' must not be searched for instead.
    const std::string text = toListText(request.text);
    const bool encodable = fromListText(text) == request.text;
    const TopicSearchOptions options { request.matchCase, request.wholeWords };
    TopicSearchOutcome outcome;
    if (encodable && direction == Direction::Forward) {
        outcome = tavo::searchTopicView(host.topicViewRows(), m_searchStart, text, options);
    } else if (encodable) {
        // The start is the row after the last hit.
        const int before = m_searchStart > 0 ? m_searchStart - 1 : host.topicViewRows().rowCount();
        outcome.hitRow = findTopicRowBefore(host.topicViewRows(), before, text, options);
        outcome.nextStart = outcome.hitRow + 1;
    }
    if (outcome.hitRow < 0) {
        reportNotFound(host, request);
        m_searchStart = 0;
        return Focus::None;
    }
    m_findHit = true;
    host.setFindHitMarker(true);
    if (outcome.hitRow != host.currentTopicRow())
        host.selectTopicRow(outcome.hitRow);
    m_searchStart = outcome.nextStart;
    return Focus::TopicsGrid;
}

FindSearch::Focus FindSearch::searchTopicPane(FindHost& host, const FindRequest& request, Direction direction)
{
    TopicPane* pane = host.topicPane();
    // Without a topic there is only an empty text to search.
    const bool searchable = pane && host.topicShown();
    const int length = searchable ? pane->textLength() : 0;

    // A start past the end (a hit in a longer topic, then a shorter one
    // shown) has nothing left to search.
    int hit = -1;
    if (direction == Direction::Backward && searchable && !request.text.isEmpty() && m_searchStart >= 0) {
        // The last occurrence before the last hit's first character; the
        // start is the character after it. Without a hit, the last of all.
        const int before = m_searchStart > 0 ? m_searchStart - 1 : length + 1;
        for (int at = pane->findText(request.text, 0, request.matchCase, request.wholeWords); at >= 0 && at < before;
             at = pane->findText(request.text, at + 1, request.matchCase, request.wholeWords))
            hit = at;
    } else if (searchable && !request.text.isEmpty() && m_searchStart >= 0 && m_searchStart <= length) {
        hit = pane->findText(request.text, m_searchStart, request.matchCase, request.wholeWords);
    }
    if (hit < 0) {
        reportNotFound(host, request);
        m_searchStart = 0;
        if (pane)
            pane->placeCaret(0);
        return Focus::None;
    }
    // Overlapping occurrences are found one by one.
    m_searchStart = hit + 1;
    pane->selectCharacters(hit, qMin(hit + int(request.text.size()), length));
    return Focus::TopicPane;
}

void FindSearch::reportNotFound(FindHost& host, const FindRequest& request)
{
    host.dialogs().showMessage(host.messageParent(), Dialogs::MessageKind::Information,
        QCoreApplication::translate("tavo::FindSearch", "Information"), notFoundText(request.text));
}

} // namespace tavo
