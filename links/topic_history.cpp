/*
 * Gives a window Back and Forward through shortcuts, two tool buttons with menus, and the mouse's
 * side buttons; go does the moving. The session's signals feed m_history: topicLeaving stores
 * scroll position and selection in the current entry, and topicShown adds the next one. While go
 * shows an entry, m_moving makes both handlers do nothing, so a move is not recorded as a new
 * visit. update has to follow a change to the entries or the current one, as it enables the
 * actions and buttons.
 */
#include "links/topic_history.h"

#include "catalogue/list_text.h"
#include "platform/dir_entry.h"
#include "text/list_text_qstring.h"
#include "view/topic_pane.h"

#include <QAction>
#include <QStringList>
#include <QChildEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace tavo {

TopicHistory::TopicHistory(QWidget& window, QWidget& toolBar, ListSession& session, TopicPane& pane, const HandlerGuard& guard)
    : QObject(&window)
    , m_window(window)
    , m_session(session)
    , m_pane(pane)
    , m_guard(guard)
{
    m_back = new QAction(QCoreApplication::translate("tavo::TopicHistory", "Back"), &window);
    m_back->setObjectName("HistoryBack");
    m_back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    m_back->setStatusTip(QCoreApplication::translate("tavo::TopicHistory", "Go back to the topic shown before"));
    m_forward = new QAction(QCoreApplication::translate("tavo::TopicHistory", "Forward"), &window);
    m_forward->setObjectName("HistoryForward");
    m_forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    m_forward->setStatusTip(QCoreApplication::translate("tavo::TopicHistory", "Go forward again"));
    // A shortcut works only for an action that some widget holds, so the window takes both.
    window.addAction(m_back);
    window.addAction(m_forward);
    QObject::connect(m_back, &QAction::triggered, this, [this] { m_guard.run([this] { goBack(); }); });
    QObject::connect(m_forward, &QAction::triggered, this, [this] { m_guard.run([this] { goForward(); }); });

    auto button = [&](const char* name, const char* icon, QAction* action, bool back) {
        auto* b = new QToolButton(&toolBar);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
        b->setIconSize(QSize(16, 16));
        b->setFocusPolicy(Qt::NoFocus);
        // The tip tells the key, as the other tool buttons' tips do.
        b->setToolTip(QStringLiteral("%1 (%2)").arg(action->text(), action->shortcut().toString(QKeySequence::NativeText)));
        b->setStatusTip(action->statusTip());
        b->setAccessibleName(action->text());
        b->setAccessibleDescription(action->statusTip());
        // Held down or clicked with the right button, it lists the entries.
        b->setPopupMode(QToolButton::DelayedPopup);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(b, &QWidget::customContextMenuRequested, b, &QToolButton::showMenu);
        auto* menu = new QMenu(b);
        menu->setObjectName(QString(name) + "Menu");
        b->setMenu(menu);
        // Filled each time it opens, since the history changes between openings. menu and back are
        // captured by value because this lambda's locals are gone by then.
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu, back] { m_guard.run([&] { fillMenu(*menu, back); }); });
        QObject::connect(b, &QToolButton::clicked, action, &QAction::trigger);
        return b;
    };
    m_backButton = button("BackSpeedButton", "back", m_back, true);
    m_forwardButton = button("ForwardSpeedButton", "forward", m_forward, false);
    watch(window);
    connect(&m_session, &ListSession::topicLeaving, this, [this](ShowCause) { topicLeaving(); });
    // A topic shown with OnTheWay makes no entry. shown() is checked because shownEntry
    // dereferences it.
    connect(&m_session, &ListSession::topicShown, this, [this](ShowCause cause) {
        if (cause != ShowCause::OnTheWay && m_session.shown())
            topicShown(shownEntry());
    });
    update();
}

NavigationHistory::Entry TopicHistory::shownEntry() const
{
    const ShownTopic& shown = *m_session.shown();
    const DirEntry& list = m_session.catalogue().listEntry();
    NavigationHistory::Entry entry;
    entry.listPath = m_session.listPath();
    entry.offset = shown.offset();
    entry.listTime = list.dosTime;
    entry.listSize = list.size;
    entry.label = fileNameOf(entry.listPath) + ": " + std::string(shown.identifier()) + "  " + std::string(shown.title());
    return entry;
}

// Must run while the pane still shows the current entry's topic; otherwise that entry would get
// another topic's place. The pair -1, -1 wipes a selection stored on an earlier visit.
void TopicHistory::keepPlace()
{
    m_history.setScroll(m_pane.scrollPosition());
    if (m_pane.hasSelection())
        m_history.setSelection(m_pane.selectionStart(), m_pane.selectionEnd());
    else
        m_history.setSelection(-1, -1);
}

void TopicHistory::topicLeaving()
{
    if (!m_moving)
        keepPlace();
}

void TopicHistory::topicShown(NavigationHistory::Entry entry)
{
    // An entry recorded during a move would be added as a new visit after the current one and cut
    // off what lies ahead.
    if (m_moving)
        return;
    m_history.shown(std::move(entry));
    update();
}

bool TopicHistory::stale(const NavigationHistory::Entry& entry) const
{
    const std::optional<DirEntry> now = lookUpEntry(entry.listPath);
    // The stored offset fits only the file as it was, so another time or size counts like a
    // missing file.
    return !now || !now->regularFile || now->dosTime != entry.listTime || now->size != entry.listSize;
}

// Starts at the asked entry and goes on in the same direction past entries that cannot be shown,
// dropping them. With A B C D at D, go(-2) tries B; if B is stale it is dropped and A is tried.
// The index moves only once a topic is up, so on false the reader's entry is still the current
// one.
bool TopicHistory::go(int steps)
{
    if (steps == 0)
        return false;
    keepPlace();
    QStringList passed;
    const auto notePassed = [&] {
        if (!passed.isEmpty())
            m_session.note(QCoreApplication::translate("tavo::TopicHistory", "Passed over %1: the list is gone or changed")
                               .arg(passed.join(QStringLiteral(", "))));
    };
    int index = m_history.current() + steps;
    while (index >= 0 && index < int(m_history.entries().size())) {
        const NavigationHistory::Entry entry = m_history.entries()[std::size_t(index)];
        bool shown = false;
        if (!stale(entry)) {
            m_moving = true;
            shown = m_session.showTopicAgainAt(entry.listPath, entry.offset);
            m_moving = false;
        }
        if (!shown) {
            passed << fromListText(entry.label);
            m_history.drop(index);
            // After a drop the following entry slides into index, so going forward keeps it, and
            // only going back has to step down.
            if (steps < 0)
                --index;
            continue;
        }
        m_history.setCurrent(index);
        // The selection first: selecting scrolls it into view.
        if (entry.selectionStart >= 0 && entry.selectionEnd <= m_pane.textLength())
            m_pane.selectCharacters(entry.selectionStart, entry.selectionEnd);
        m_pane.setScrollPosition(entry.scroll);
        update();
        notePassed();
        return true;
    }
    update();
    notePassed();
    return false;
}

void TopicHistory::fillMenu(QMenu& menu, bool back)
{
    menu.clear();
    const auto& entries = m_history.entries();
    const int current = m_history.current();
    // Nearest first, as a browser lists them.
    for (int i = back ? current - 1 : current + 1; back ? i >= 0 : i < int(entries.size()); i += back ? -1 : 1) {
        QAction* item = menu.addAction(fromListText(entries[std::size_t(i)].label));
        // Fixed when the menu is filled: with the current entry at 3, Back lists 2, 1, 0 with the
        // steps -1, -2, -3.
        const int steps = i - current;
        QObject::connect(item, &QAction::triggered, this, [this, steps] { m_guard.run([&] { go(steps); }); });
    }
}

void TopicHistory::update()
{
    m_back->setEnabled(m_history.canGoBack());
    m_forward->setEnabled(m_history.canGoForward());
    m_backButton->setEnabled(m_history.canGoBack());
    m_forwardButton->setEnabled(m_history.canGoForward());
}

// Covers the widget and the descendants it has now; later ones come in through ChildAdded.
// Installing the filter again does not make it run twice: Qt moves it to the front, which the
// ChildPolished case relies on.
void TopicHistory::watch(QObject& widget)
{
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TopicHistory::eventFilter(QObject* watched, QEvent* event)
{
    // Widgets made later are watched from their birth, and once polished
    // the history goes ahead of the filters they were given as they were
    // made (a scroll area's own, which takes every press on its viewport).
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        // At ChildAdded the child may still be under construction, so nothing beyond its being a
        // QObject or a QWidget is used.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (event->type() == QEvent::ChildPolished)
            child->installEventFilter(this);
        else if (child->isWidgetType())
            watch(*child);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::BackButton && mouse->button() != Qt::ForwardButton)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A dialog or menu can be a child of the window yet a window of its own; presses there do not
    // move the history.
    if (!widget || widget->window() != &m_window)
        return false;
    m_guard.run([&] { go(mouse->button() == Qt::BackButton ? -1 : 1); });
    // Stops the press here; passed on, it could reach a watched parent and move a second time.
    return true;
}

} // namespace tavo
