/*
 * Turns the references of the shown topic into links that the mouse and the keyboard can follow.
 * The session's arrival signal fills m_links and m_ranges, at once or, for the first chosen topic
 * of a list just opened, from a timer. The event filter then works with indexes into m_links: Tab
 * moves the focused one, the mouse hovers over or presses one, and Enter or a click hands one to
 * follow(), which resolves its target anew and lets go() show the topic. Showing a topic replaces
 * m_links, so references into it do not outlive that step.
 */
#include "links/topic_links.h"

#include "links/link_description.h"
#include "links/topic_references.h"
#include "text/list_text_qstring.h"
#include "text/lines.h"
#include "view/topic_pane.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tavo {

TopicLinks::TopicLinks(TopicPane& pane, ListSession& session, const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_pane(pane)
    , m_session(session)
    , m_guard(guard)
{
    // Key presses are taken from the pane, mouse events from its viewport, so both are watched.
    m_pane.installEventFilter(this);
    m_pane.viewport()->installEventFilter(this);
    // Without tracking, moves would come only while a button is down, and those never reach
    // hover().
    m_pane.viewport()->setMouseTracking(true);
    m_viewportCursor = m_pane.viewport()->cursor();
    connect(&m_session, &ListSession::topicArriving, this, &TopicLinks::topicArriving);
    connect(&m_session, &ListSession::listOpened, this, [this] { m_listJustOpened = true; });
}

void TopicLinks::topicArriving(ShowCause cause)
{
    ++m_arrivals;
    // A late resolve still waiting from an earlier topic finds its number gone and does nothing.
    m_lateArrival = 0;
    // The first arrival after a list opens uses the flag up, even one on the way, so the topic
    // sought after it gets its links at once.
    const bool first = std::exchange(m_listJustOpened, false);
    // A list's first topic, shown while a link opens that list, is passed by
    // on the way to the topic sought: it draws no links.
    const ShownTopic* shown = m_session.shown();
    if (cause == ShowCause::OnTheWay || !shown) {
        clear();
        return;
    }
    if (first && cause == ShowCause::Chosen) {
        clear();
        // The timer carries this number along: if topic 5 waits and topic 6 arrives, m_lateArrival
        // is 0 or 6, and the call made for 5 returns.
        m_lateArrival = m_arrivals;
        QTimer::singleShot(0, this, [this, arrival = m_arrivals] { m_guard.run([&] { resolveLate(arrival); }); });
        return;
    }
    prepare(shown->bytes, shown->identifier(), cause == ShowCause::Revisit);
}

void TopicLinks::resolveLate(unsigned arrival)
{
    const ShownTopic* shown = m_session.shown();
    // Another topic has come meanwhile, with links of its own.
    if (arrival != m_lateArrival || !shown)
        return;
    m_lateArrival = 0;
    prepare(shown->bytes, shown->identifier());
    // Without links the text already drawn stays as it is, so no signal is needed.
    if (!m_links.empty())
        emit linksResolvedLate();
}

void TopicLinks::clear()
{
    // Whatever holds an index into m_links is reset along with it: the focused, the pressed and
    // the hovered link.
    m_links.clear();
    m_ranges.clear();
    m_focused = -1;
    announce(-1);
    m_pressedLink.reset();
    hover(std::nullopt);
}

void TopicLinks::prepare(std::string_view bytes, std::string_view identifier, bool revisit)
{
    clear();
    const std::string_view text(bytes);
    LinkResolver& resolver = m_session.resolver();
    const std::string& listPath = resolver.openListPath();
    // The bytes are compared too, so a topic whose text has changed under the same identifier does
    // not get its old links back.
    const auto same = std::find_if(m_prepared.begin(), m_prepared.end(),
        [&](const Prepared& p) { return p.listPath == listPath && p.identifier == identifier && p.bytes == text; });
    // Only a revisit takes the kept links. Any other showing resolves them again and renews the
    // kept entry below.
    if (revisit && same != m_prepared.end()) {
        m_links = same->links;
    } else {
        for (const TopicReference& ref : resolver.references(text)) {
            LinkResolution resolution = resolver.resolveReference(ref.text, identifier);
            if (!resolution.resolved())
                continue;
            m_links.push_back({ { ref.line, ref.column, ref.length }, std::string(ref.text), std::move(resolution) });
        }
    }
    // Same order as m_links, so one index serves for both.
    for (const Link& link : m_links)
        m_ranges.push_back(link.range);

    // Kept for as many topics as Back and Forward are likely to go through.
    constexpr std::size_t kPreparedTopics = 32;
    // The topic's entry moves to the end, so the front one is the longest unused. With 32 kept, a
    // topic not among them pushes the front one out, while one found there leaves the count at 32.
    Prepared prepared;
    if (same != m_prepared.end()) {
        prepared = std::move(*same);
        m_prepared.erase(same);
        prepared.links = m_links;
    } else {
        prepared = { listPath, std::string(identifier), std::string(text), m_links };
        if (m_prepared.size() == kPreparedTopics)
            m_prepared.erase(m_prepared.begin());
    }
    m_prepared.push_back(std::move(prepared));
}

bool TopicLinks::follow(int index)
{
    if (index < 0 || index >= int(m_links.size()))
        return false;
    // Resolved again: the lists may have changed since the topic was drawn.
    const std::string target = m_links[std::size_t(index)].target;
    // The target is a copy, since its entry in m_links goes when the new topic arrives.
    return go(m_session.resolver().resolveReference(target, m_session.shownIdentifier()), target);
}

bool TopicLinks::go(const LinkResolution& resolution, std::string_view target)
{
    // Read before the topic is shown, which may open another list.
    const QString changed = openListChangedNote(m_session.resolver());
    // That the open list has changed is told in place of the link's own failure, as it may be the
    // reason for it.
    if (!resolution.resolved()) {
        m_session.note(changed.isEmpty() ? describeLink(resolution, target) : changed);
        return false;
    }
    if (!m_session.showTopicAt(resolution.listPath, resolution.topicOffset))
        return false;
    // The marking needs the offset within the topic: a topic at 5000 with its anchor at 5120 gives
    // 120. A negative anchor means there is no line to mark.
    if (resolution.anchorOffset >= 0)
        markTableLine(resolution.anchorOffset - resolution.topicOffset);
    // Noted last, because the arriving topic's clear() empties the note if a link was hovered.
    if (!changed.isEmpty())
        m_session.note(changed);
    return true;
}

void TopicLinks::markTableLine(std::int64_t relativeOffset)
{
    const ShownTopic* shown = m_session.shown();
    if (!shown)
        return;
    const std::string& bytes = shown->bytes;
    const std::vector<std::string_view> lines = topicLines(bytes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // The lines are views into the topic's bytes, so the pointer difference is the line's
        // offset. A line of 20 bytes at 100 still takes offset 120; 121 goes on to the next line.
        const std::int64_t start = lines[n].data() - bytes.data();
        if (start + std::int64_t(lines[n].size()) < relativeOffset)
            continue;
        const std::size_t at = lines[n].find("(Table ");
        const std::size_t close = at == std::string_view::npos ? at : lines[n].find(')', at);
        if (close == std::string_view::npos)
            return;
        // In "Offset Size Description (Table 01378)" the parenthesis opens at 24 and closes at 36,
        // which gives a length of 13 with both included.
        const TopicRange anchor { int(n), at, close + 1 - at };
        // The table's line at the top of the pane, its anchor selected. Where
        // the anchor ends the table's head ("Offset Size Description (Table
        // 01378)"), its caption stands on the line above: that one is the top.
        const bool captionAbove = n > 0 && lines[n].find_first_not_of(" \t") != at
            && lines[n - 1].find_first_not_of(" \t") != std::string_view::npos;
        // The empty range only brings the caption to the top; the anchor is selected after it. If
        // that fails, the anchor's own line goes to the top instead.
        if (captionAbove && m_pane.selectRangeAtTop({ int(n - 1), 0, 0 }))
            m_pane.selectRange(anchor);
        else
            m_pane.selectRangeAtTop(anchor);
        return;
    }
}

std::optional<int> TopicLinks::linkAt(QPoint viewportPoint) const
{
    if (m_links.empty())
        return std::nullopt;
    return m_pane.linkAt(viewportPoint);
}

bool TopicLinks::moveFocus(bool forward)
{
    if (m_links.empty())
        return false;
    // With three links and none focused, Tab starts at 0 and Shift+Tab at 2. Tab from 2 gives 3
    // and Shift+Tab from 0 gives -1, both outside the range. The false returned then leaves the
    // key to the pane.
    const int next = m_focused < 0 ? (forward ? 0 : int(m_links.size()) - 1) : m_focused + (forward ? 1 : -1);
    if (next < 0 || next >= int(m_links.size())) {
        // Past the last link the focus leaves the pane, as Tab does elsewhere.
        m_focused = -1;
        announce(-1);
        return false;
    }
    if (!m_pane.selectRange(m_links[std::size_t(next)].range)) {
        announce(-1);
        return false;
    }
    m_focused = next;
    const Link& link = m_links[std::size_t(next)];
    m_session.note(describeLink(link.resolution, link.target));
    announce(next);
    return true;
}

void TopicLinks::announce(int index)
{
    // The pane's own description comes back once the keyboard leaves the links.
    if (index < 0 && !m_announcing)
        return;
    // Saved only on entering the links. Going from one link to the next, the description is
    // already a link's and must not be taken for the pane's own.
    if (!m_announcing) {
        m_paneDescription = m_pane.accessibleDescription();
        m_announcing = true;
    }
    QString said = m_paneDescription;
    // For -1 the pointer is null, so the else branch ends the announcing and `said` stays the
    // pane's own description.
    if (const ShownTopic* shown = index >= 0 ? m_session.shown() : nullptr) {
        const Link& link = m_links[std::size_t(index)];
        const std::vector<std::string_view> lines = topicLines(shown->bytes);
        if (link.range.line >= 0 && std::size_t(link.range.line) < lines.size()) {
            const std::string_view line = lines[std::size_t(link.range.line)];
            // substr() throws when it starts past the end, so the column is held to the line's
            // length.
            const std::string_view text = line.substr(std::min(link.range.column, line.size()), link.range.length);
            said = announceLink(text, link.resolution, link.target);
        }
    } else {
        m_announcing = false;
    }
    if (m_pane.accessibleDescription() == said)
        return;
    m_pane.setAccessibleDescription(said);
    QAccessibleEvent event(&m_pane, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void TopicLinks::hover(std::optional<int> link)
{
    // Moves within one link stop here, so the note is not written again at each of them.
    if (link == m_hovered)
        return;
    m_hovered = link;
    QWidget* viewport = m_pane.viewport();
    if (link) {
        viewport->setCursor(Qt::PointingHandCursor);
        const Link& l = m_links[std::size_t(*link)];
        m_session.note(describeLink(l.resolution, l.target));
    } else {
        viewport->setCursor(m_viewportCursor);
        // A pane that is going (the window closes) tells the status bar nothing.
        if (m_pane.isVisible())
            m_session.note(QString());
    }
}

bool TopicLinks::eventFilter(QObject* watched, QEvent* event)
{
    // Only Tab, Shift+Tab and Enter on a link are ever kept from the pane. Mouse events pass on to
    // it, so selecting text goes on working.
    bool handled = false;
    m_guard.run([&] {
        if (watched == &m_pane) {
            if (event->type() != QEvent::KeyPress)
                return;
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (key->key() == Qt::Key_Tab && mods == Qt::NoModifier)
                handled = moveFocus(true);
            else if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && mods == Qt::ShiftModifier))
                handled = moveFocus(false);
            else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_focused >= 0) {
                // Copied because showing the topic sets m_focused back to -1.
                const int index = m_focused;
                // The key counts as used even when the link leads nowhere.
                handled = true;
                follow(index);
            } else if (key->key() != Qt::Key_Shift) {
                // Any other key gives up the focused link, and the next Tab starts from an end
                // again. Shift is excepted because its own press comes before that of Shift+Tab.
                m_focused = -1;
                announce(-1);
            }
            return;
        }
        if (watched != m_pane.viewport())
            return;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press of another button also forgets the link, so a later left release does not
            // follow it.
            m_pressedLink.reset();
            if (mouse->button() == Qt::LeftButton) {
                m_pressAt = mouse->position().toPoint();
                m_pressedLink = linkAt(m_pressAt);
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !m_pressedLink)
                break;
            // Both axes add up: with a drag distance of 10, 6 across and 4 down is already a drag.
            // The release must also be over the link that was pressed.
            const QPoint at = mouse->position().toPoint();
            const std::optional<int> pressed = m_pressedLink;
            m_pressedLink.reset();
            // A drag selects, a click follows.
            if ((at - m_pressAt).manhattanLength() >= QApplication::startDragDistance() || linkAt(at) != pressed)
                break;
            const int index = *pressed;
            // After the pane is done with the release: following replaces its text.
            QTimer::singleShot(0, this, [this, index] { m_guard.run([&] { follow(index); }); });
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // With a button down the pointer may be selecting text, so cursor and note stay as
            // they are.
            if (mouse->buttons() == Qt::NoButton)
                hover(linkAt(mouse->position().toPoint()));
            break;
        }
        case QEvent::Leave: hover(std::nullopt); break;
        default: break;
        }
    });
    return handled;
}

} // namespace tavo
