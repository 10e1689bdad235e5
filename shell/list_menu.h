#pragma once

#include "shell/list_menu_items.h"

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace tavo {

// The List menu's actions: one checkable item per list file above the
// separator, then "Other...", at most one of them checked.
class ListMenuActions : public QObject {
    Q_OBJECT
public:
    // `separator` and `other` are already in `menu`.
    ListMenuActions(QMenu& menu, QAction& separator, QAction& other, QObject* parent = nullptr);

    // Replaces the items by those of `model`, with its check mark.
    void rebuild(const ListMenuModel& model);

    // As the menu opens: with no items, "Other..." shows no check.
    void menuAboutToShow();
    // Triggering a checkable action toggles it; this puts the mark back.
    void keepCheck() { setCheck(m_checked); }
    // After "Other..." chose `path`: the mark goes to its item if any,
    // else to "Other..." where there are items.
    void checkChosen(const std::string& path);
    void setCheck(QAction* checked);
    QAction* checked() const { return m_checked; }

    bool isEmpty() const { return m_items.isEmpty(); }

signals:
    void itemTriggered(QAction* item);

private:
    QMenu& m_menu;
    QAction& m_separator;
    QAction& m_other;
    QActionGroup* m_group = nullptr;
    ListMenuModel m_model;
    QList<QAction*> m_items;
    QAction* m_checked = nullptr;
};

} // namespace tavo
