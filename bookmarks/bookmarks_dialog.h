#pragma once

#include "bookmarks/bookmark_host.h"
#include "bookmarks/bookmark_list.h"

#include <QDialog>

class QListWidget;

namespace tavo {

class BookmarksMenu;

// "Manage bookmarks...": the bookmarks in their order, to move, delete,
// open, import from and export to a text file (one bookmark a line,
// tab-separated).
class BookmarksDialog : public QDialog {
    Q_OBJECT
public:
    BookmarksDialog(BookmarksMenu& menu, QWidget* parent);

    void moveSelected(bool up);
    void deleteSelected();
    void openSelected();
    // Reads the file's bookmarks and adds those not kept yet; says how many, and how many lines did not read.
    void importFrom(const QString& path);
    // False, after a message, when the file cannot be written.
    bool exportTo(const QString& path);

private:
    void refill(int selected);
    int selectedRow() const;

    BookmarkList& m_bookmarks;
    BookmarkHost& m_host;
    BookmarksMenu& m_menu;
    QListWidget* m_list = nullptr;
};

} // namespace tavo
