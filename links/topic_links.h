#pragma once

#include "links/link_format.h"
#include "links/link_resolver.h"
#include "links/navigation_host.h"
#include "links/pane_access.h"
#include "ui/guarded_handler.h"

#include <QCursor>
#include <QObject>
#include <QPoint>

#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// The links of the topic pane: draws every reference of the shown topic
// that resolves, follows one on a click without a drag or on Enter after
// Tab or Shift+Tab, and shows where one leads while the mouse is over it.
class TopicLinks : public QObject {
    Q_OBJECT
public:
    TopicLinks(PaneAccess pane, NavigationHost host, const HandlerGuard& guard, QObject* parent = nullptr);

    // The topic now in the pane: its bytes and its identifier. Draws its links.
    void topicShown(std::string_view bytes, std::string_view identifier);
    // The same in two steps: the links of the topic about to be shown, then
    // their drawing in its document before the pane lays it out.
    void prepare(std::string_view bytes, std::string_view identifier);
    void draw(QTextDocument& document) const;

    struct Link {
        LinkRange range;
        std::string target;
        LinkResolution resolution;
    };
    const std::vector<Link>& links() const { return m_links; }
    int focusedLink() const { return m_focused; }

    // Goes where the link leads; false, after a note, when it cannot.
    bool follow(int index);
    // Goes to a resolution's topic and, for a table, marks its line.
    bool go(const LinkResolution& resolution, std::string_view target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<int> linkAt(QPoint viewportPoint) const;
    bool moveFocus(bool forward);
    void selectRange(int start, int end);
    void markTableLine(std::int64_t relativeOffset);
    void hover(std::optional<int> link);

    PaneAccess m_pane;
    NavigationHost m_host;
    HandlerGuard m_guard;
    std::vector<Link> m_links;
    std::vector<LinkRange> m_ranges;
    std::string m_bytes;
    std::string m_identifier;
    int m_focused = -1;
    QPoint m_pressAt;
    std::optional<int> m_pressedLink;
    std::optional<int> m_hovered;
    QCursor m_viewportCursor;
};

} // namespace tavo
