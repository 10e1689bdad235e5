/*
 * Runs the box in which a topic's reference is typed, together with the menu action that opens it.
 * The action makes the form once and reuses it, so the drop-down itself can serve as the store of
 * the history. Confirming calls jump(), which parses the text, resolves it against the session's
 * lists and shows the topic. The box closes only when that succeeds; otherwise the reason appears
 * under the field.
 */
#include "links/go_to_box.h"
#include "links/link_description.h"

#include "links/link_resolver.h"
#include "links/link_target.h"
#include "text/list_text_qstring.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

// Removing the text before putting it in front moves a repeated target up: A, B, C after a jump to
// B becomes B, A, C. The comparison is exact, so "21/4c" and "21/4C" are separate entries. With 19
// entries held, a new one pushes out the oldest.
QStringList withGoToText(QStringList history, const QString& text)
{
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kGoToHistoryLength)
        history.removeLast();
    return history;
}

GoToForm::GoToForm(ListSession& session, const HandlerGuard& guard, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_guard(guard)
{
    setObjectName("GoToForm");
    setWindowTitle(QCoreApplication::translate("tavo::GoToForm", "Go to"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(
        QCoreApplication::translate("tavo::GoToForm", "&Topic (INT 21/AH=4Ch, 21/4C, PORT 0060h, #01234, ...):"), this);
    GoToHistory = new QComboBox(this);
    GoToHistory->setObjectName("GoToHistory");
    GoToHistory->setEditable(true);
    // The history changes only through a jump.
    GoToHistory->setInsertPolicy(QComboBox::NoInsert);
    GoToHistory->setMaxVisibleItems(kGoToHistoryLength);
    // An editable combo box alone has a line edit, so this must come after setEditable(true).
    GoToEdit = GoToHistory->lineEdit();
    GoToEdit->setObjectName("GoToEdit");
    // Named for what it is, not by the text it holds.
    GoToHistory->setAccessibleName(QCoreApplication::translate("tavo::GoToForm", "Topic to go to"));
    GoToEdit->setAccessibleName(GoToHistory->accessibleName());
    prompt->setBuddy(GoToHistory);
    GoToMessage = new QLabel(this);
    GoToMessage->setObjectName("GoToMessage");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QCoreApplication::translate("tavo::GoToForm", "&Go to"));
    layout->addWidget(prompt);
    layout->addWidget(GoToHistory);
    layout->addWidget(GoToMessage);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_guard.run([this] {
            if (jump())
                accept();
        });
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Text that does not parse leaves the resolution as it was constructed, and the failure path below
// describes it like any other.
bool GoToForm::jump()
{
    const std::string text = toListText(GoToEdit->text());
    LinkTarget target;
    LinkResolution resolution;
    if (parseGoToText(text, target))
        resolution = m_session.resolver().resolve(target, m_session.shownIdentifier());
    // Read before the topic is shown, which may open another list.
    const QString changed = openListChangedNote(m_session.resolver());
    // Said before the jump, so that it is also said when the jump fails; after a success it is
    // repeated, to stand after whatever showing the topic has noted.
    if (!changed.isEmpty())
        m_session.note(changed);
    if (resolution.resolved() && m_session.showTopicAt(resolution.listPath, resolution.topicOffset)) {
        GoToMessage->clear();
        // Rebuilding the drop-down can change the field's text, so it is taken first and put back
        // at the end.
        const QString typed = GoToEdit->text();
        const QStringList entries = withGoToText(history(), typed);
        GoToHistory->clear();
        GoToHistory->addItems(entries);
        GoToHistory->setEditText(typed);
        if (!changed.isEmpty())
            m_session.note(changed);
        return true;
    }
    // A resolution that succeeded can still get here when showTopicAt fails, and describeLink
    // would then describe it as a working link.
    GoToMessage->setText(resolution.resolved() ? QCoreApplication::translate("tavo::GoToForm", "The list cannot be opened")
                                               : describeLink(resolution, text));
    GoToEdit->selectAll();
    GoToEdit->setFocus();
    return false;
}

QStringList GoToForm::history() const
{
    QStringList entries;
    for (int i = 0; i < GoToHistory->count(); ++i)
        entries << GoToHistory->itemText(i);
    return entries;
}

GoToActions::GoToActions(QMenu& searchMenu, ListSession& session, const HandlerGuard& guard, QWidget& window)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_guard(guard)
{
    m_action = new QAction(QCoreApplication::translate("tavo::GoToActions", "&Go to..."), &window);
    m_action->setObjectName("SearchGoto");
    m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_action->setStatusTip(QCoreApplication::translate("tavo::GoToActions", "Go to a topic by its reference"));
    searchMenu.addAction(m_action);
    // The action belongs to the window as well as the menu, so Ctrl+G does not depend on the menu.
    window.addAction(m_action);
    QObject::connect(m_action, &QAction::triggered, this, [this] { m_guard.run([this] { show(); }); });
}

// The window is the form's parent and deletes it. Later calls return the same form, which keeps
// the history after the box is closed.
GoToForm* GoToActions::form() const
{
    if (!m_form)
        m_form = new GoToForm(m_session, m_guard, &m_window);
    return m_form;
}

void GoToActions::show()
{
    GoToForm* box = form();
    box->GoToMessage->clear();
    box->GoToEdit->selectAll();
    // open() returns at once, so the focus can be set after it; the form handles the outcome
    // itself.
    box->open();
    box->GoToEdit->setFocus();
}

} // namespace tavo
