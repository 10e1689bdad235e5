#pragma once

#include "links/link_resolver.h"
#include "session/list_session.h"
#include "ui/guarded_handler.h"
#include "view/topic_range.h"

#include <QCursor>
#include <QObject>
#include <QPoint>

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

class TopicPane;

// The links of the topic pane: draws every reference of the shown topic
// that resolves, follows one on a click without a drag or on Enter after
// Tab or Shift+Tab, and shows where one leads while the mouse is over it.
class TopicLinks : public QObject {
    Q_OBJECT
public:
    // Draws the links of every topic the session shows.
    TopicLinks(TopicPane& pane, ListSession& session, const HandlerGuard& guard, QObject* parent = nullptr);

    // The links of the topic about to be shown: its bytes and its
    // identifier. The pane draws `ranges()` with its text. A topic that
    // comes back through Back or Forward (`revisit`) keeps the links it was
    // drawn with in the same list, unresolved again.
    void prepare(std::string_view bytes, std::string_view identifier, bool revisit = false);
    const std::vector<TopicRange>& ranges() const { return m_ranges; }

    struct Link {
        TopicRange range;
        std::string target;
        LinkResolution resolution;
    };
    const std::vector<Link>& links() const { return m_links; }
    int focusedLink() const { return m_focused; }

    // The first topic shown from a list just opened is drawn before its
    // links are resolved: resolving the first of them reads the list's
    // identifiers and tables, which the first paint does not wait for. They
    // follow once the window has been painted, with linksResolvedLate().
    bool resolvingLate() const { return m_lateArrival != 0; }

    // Goes where the link leads; false, after a note, when it cannot.
    bool follow(int index);
    // Goes to a resolution's topic and, for a table, marks its line. The
    // session shows the topic, replacing links() on the way; `target` is only
    // read before that.
    bool go(const LinkResolution& resolution, std::string_view target);

signals:
    // The shown topic's links, resolved after it was drawn without them.
    void linksResolvedLate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void topicArriving(ShowCause cause);
    void resolveLate(unsigned arrival);
    void clear();
    std::optional<int> linkAt(QPoint viewportPoint) const;
    bool moveFocus(bool forward);
    // Tells a screen reader of the link the keyboard is on; -1: of none.
    void announce(int index);
    void markTableLine(std::int64_t relativeOffset);
    void hover(std::optional<int> link);

    TopicPane& m_pane;
    ListSession& m_session;
    HandlerGuard m_guard;
    std::vector<Link> m_links;
    // The links of the topics shown last, newest last.
    struct Prepared {
        std::string listPath;
        std::string identifier;
        std::string bytes;
        std::vector<Link> links;
    };
    std::vector<Prepared> m_prepared;
    std::vector<TopicRange> m_ranges;
    int m_focused = -1;
    bool m_listJustOpened = false;
    unsigned m_arrivals = 0;    // topics arrived so far
    unsigned m_lateArrival = 0; // the arrival whose links come late, 0 for none
    bool m_announcing = false;
    QString m_paneDescription;
    QPoint m_pressAt;
    std::optional<int> m_pressedLink;
    std::optional<int> m_hovered;
    QCursor m_viewportCursor;
};

} // namespace tavo
