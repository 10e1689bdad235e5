/*
 * Adds a glossary action to a context menu and carries it out. Just before the menu opens,
 * prepare() takes the term from the selection or the pointer and decides whether the action is
 * shown and enabled. Choosing the action passes the stored term to lookUp(), which finds the entry
 * through the session's resolver and has the session show it, or leaves a note.
 */
#include "links/glossary_lookup.h"

#include "catalogue/list_text.h"
#include "links/link_resolver.h"
#include "text/list_text_qstring.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace tavo {

namespace {

// Longer selections are no term: the action is not offered for them.
constexpr int kLongestTerm = 60;

} // namespace

GlossaryLookup::GlossaryLookup(TopicPane& pane, QMenu& popup, ListSession& session, const HandlerGuard& guard, QObject* parent)
    : QObject(parent)
    , m_pane(pane)
    , m_session(session)
    , m_guard(guard)
{
    m_action = new QAction(tr("Look up in glossary"), this);
    m_action->setObjectName("CurrentTopicLookUpGlossary");
    m_action->setVisible(false);
    m_separator = popup.addSeparator();
    m_separator->setVisible(false);
    popup.addAction(m_action);
    // The pointer is read as the menu is about to show; by the time an entry is chosen it has
    // moved, so the action uses the stored term.
    connect(&popup, &QMenu::aboutToShow, this,
        [this] { m_guard.run([&] { prepare(m_pane.viewport()->mapFromGlobal(QCursor::pos())); }); });
    connect(m_action, &QAction::triggered, this, [this] { m_guard.run([&] { lookUp(m_term); }); });
}

void GlossaryLookup::prepare(QPoint viewportPoint)
{
    QString term = m_pane.selectedText();
    if (term.isEmpty())
        term = m_pane.wordAt(viewportPoint);
    // A selection across lines is no term; looked for before the line
    // breaks are simplified into blanks.
    if (term.contains(QChar('\n')))
        term.clear();
    term = term.simplified();
    // Measured after simplifying, so extra blanks do not count. A longer term is dropped whole,
    // not cut, which leaves the action visible but disabled.
    if (term.size() > kLongestTerm)
        term.clear();
    m_term = term;
    const bool glossary = !m_session.resolver().glossaryPath().empty();
    m_action->setVisible(glossary);
    m_separator->setVisible(glossary);
    m_action->setEnabled(glossary && !m_term.isEmpty());
    m_action->setStatusTip(m_term.isEmpty() ? QString() : tr("Look up \"%1\" in the glossary").arg(m_term));
}

bool GlossaryLookup::lookUp(const QString& term)
{
    LinkResolver& resolver = m_session.resolver();
    // Asked for again because the folder may have changed since the menu was prepared, and callers
    // may come here without prepare().
    const std::string glossary = resolver.glossaryPath();
    if (glossary.empty()) {
        m_session.note(tr("There is no glossary in the list folder"));
        return false;
    }
    const LinkResolution entry = resolver.resolveEntry(glossary, toListText(term));
    if (!entry.resolved()) {
        m_session.note(tr("\"%1\" is not in %2").arg(term, QString::fromStdString(fileNameOf(glossary))));
        return false;
    }
    return m_session.showTopicAt(entry.listPath, entry.topicOffset);
}

} // namespace tavo
