/*
 * Keeps the list items of a menu in step with a model and decides which action carries the check
 * mark. A rebuild replaces the items and sets the mark from the model; later changes go through
 * setCheck, which remembers the marked action so that it can be restored after a click has toggled
 * it. Items and model entries share one order, so an index into one serves for the other.
 */
#include "shell/list_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>

namespace tavo {

namespace {

// Names and paths are bytes as the folder holds them; only what is shown is text.
QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

ListMenuActions::ListMenuActions(QMenu& menu, QAction& separator, QAction& other, QObject* parent)
    : QObject(parent)
    , m_menu(menu)
    , m_separator(separator)
    , m_other(other)
    , m_group(new QActionGroup(this))
{
    // Allows no action to be checked at all, which setCheck(nullptr) relies on; a strictly
    // exclusive group would hold on to its last check.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_other.setCheckable(true);
    m_group->addAction(&m_other);
}

void ListMenuActions::rebuild(const ListMenuModel& model)
{
    // Deleting an action also takes it out of the menu. Pointers handed out by itemTriggered or
    // checked() may dangle after this.
    for (QAction* item : std::as_const(m_items)) {
        m_group->removeAction(item);
        delete item;
    }
    m_items.clear();
    // It may point to an item just deleted.
    m_checked = nullptr;
    m_model = model;

    // A checked entry takes the mark from "Other...", and the last checked entry wins.
    QAction* checked = m_model.otherChecked ? &m_other : nullptr;
    for (const ListMenuItem& entry : m_model.items) {
        // Owned by the menu's owner, as the other actions are: found by name.
        auto* item = new QAction(fromPath(entry.caption), m_other.parent());
        item->setObjectName(QString::fromStdString(entry.name));
        item->setStatusTip(fromPath(entry.hint));
        // The bytes themselves: a name that is not UTF-8 would not survive a QString.
        item->setData(QByteArray::fromStdString(entry.path));
        item->setCheckable(true);
        m_group->addAction(item);
        if (entry.checked)
            checked = item;
        if (entry.isDefault) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (!entry.shortcut.empty())
            item->setShortcut(QKeySequence(QString::fromStdString(entry.shortcut)));
        connect(item, &QAction::triggered, this, [this, item] { emit itemTriggered(item); });
        // Inserting each item just before the separator keeps the model's order.
        m_menu.insertAction(&m_separator, item);
        m_items.append(item);
    }
    setCheck(checked);
    m_separator.setVisible(m_model.separatorVisible);
    m_other.setText(QString::fromStdString(m_model.otherCaption));
}

void ListMenuActions::menuAboutToShow()
{
    if (m_items.isEmpty() && m_checked == &m_other)
        setCheck(nullptr);
}

void ListMenuActions::checkChosen(const std::string& path)
{
    // The mark goes to "Other..." first and moves on if the path has an item. With no items the
    // mark stays as it was.
    if (!m_items.isEmpty())
        setCheck(&m_other);
    const int match = findListMenuItem(m_model, path);
    if (match >= 0)
        setCheck(m_items[match]);
}

void ListMenuActions::setCheck(QAction* checked)
{
    // Remembered apart from the actions' own state, since a click changes that state before
    // keepCheck() can restore it.
    m_checked = checked;
    // setChecked does not emit triggered, so moving the mark sends no itemTriggered.
    for (QAction* action : m_group->actions())
        action->setChecked(action == checked);
}

} // namespace tavo
