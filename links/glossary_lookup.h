#pragma once

#include "session/list_session.h"
#include "ui/guarded_handler.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace tavo {

class TopicPane;

// "Look up in glossary" on the topic pane's context menu: the selected
// words, or the word under the pointer, looked up among the terms of the
// folder's glossary; its entry is shown as a link's would be, or a note says
// that the glossary does not have it. Offered only when the folder holds a glossary.
class GlossaryLookup : public QObject {
    Q_OBJECT
public:
    GlossaryLookup(TopicPane& pane, QMenu& popup, ListSession& session, const HandlerGuard& guard, QObject* parent);

    QAction* action() const { return m_action; }
    // The term the menu was opened for, as it last was.
    const QString& term() const { return m_term; }
    // Takes the term at the viewport's point (or the selection) and offers the action.
    void prepare(QPoint viewportPoint);
    // Shows the term's entry; false, after a note, when there is none.
    bool lookUp(const QString& term);

private:
    TopicPane& m_pane;
    ListSession& m_session;
    HandlerGuard m_guard;
    QAction* m_action = nullptr;
    QAction* m_separator = nullptr;
    QString m_term;
};

} // namespace tavo
