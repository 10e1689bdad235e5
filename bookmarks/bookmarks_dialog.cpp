/*
 * Edits the menu's own bookmark list in place: each move, deletion or import takes effect at once,
 * and closing the dialog has nothing to apply or undo. The list widget is only a view, which
 * refill builds anew from the bookmarks after each change, one row per bookmark, so that a row
 * number serves as an index into the list. Opening goes through the menu, which finds the topic
 * again. Import and export report their result through the host.
 */
#include "bookmarks/bookmarks_dialog.h"

#include "bookmarks/bookmarks_menu.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace tavo {

BookmarksDialog::BookmarksDialog(BookmarksMenu& menu, QWidget* parent)
    : QDialog(parent)
    , m_bookmarks(menu.bookmarks())
    , m_host(menu.host())
    , m_menu(menu)
{
    setObjectName("BookmarksManageDialog");
    setWindowTitle(tr("Manage bookmarks"));
    m_list = new QListWidget(this);
    m_list->setObjectName("BookmarksManageList");
    m_list->setAccessibleName(tr("Bookmarks"));
    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& text, const char* name, auto handler) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the list
        // would press one of them besides activating the entry.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button(tr("&Open"), "BookmarksManageOpen", [this] { openSelected(); });
    button(tr("&Up"), "BookmarksManageUp", [this] { moveSelected(true); });
    button(tr("Do&wn"), "BookmarksManageDown", [this] { moveSelected(false); });
    button(tr("&Delete"), "BookmarksManageDelete", [this] { deleteSelected(); });
    button(tr("&Import..."), "BookmarksManageImport", [this] {
        const QString path = m_host.dialogs().getOpenFileName(this, tr("Import bookmarks"), tr("Bookmarks (*.txt)|*.txt"));
        if (!path.isEmpty())
            importFrom(path);
    });
    button(tr("&Export..."), "BookmarksManageExport", [this] {
        const QString path = m_host.dialogs().getSaveFileName(this, tr("Export bookmarks"), tr("Bookmarks (*.txt)|*.txt"),
            QStringLiteral("bookmarks.txt"));
        if (!path.isEmpty())
            exportTo(path);
    });
    buttons->addStretch();
    button(tr("&Close"), "BookmarksManageClose", [this] { accept(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_list, &QListWidget::itemActivated, this, [this] { openSelected(); });
    resize(560, 320);
    refill(0);
}

int BookmarksDialog::selectedRow() const
{
    return m_list->currentRow();
}

void BookmarksDialog::refill(int selected)
{
    m_list->clear();
    for (const Bookmark& b : m_bookmarks.items()) {
        auto* item = new QListWidgetItem(bookmarkCaption(b), m_list);
        // A bookmark whose topic is gone is greyed but keeps its row; leaving it out would shift
        // the rows against the list's indexes.
        if (!m_menu.locate(b)) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setText(item->text() + tr("  (topic gone)"));
        }
    }
    // The clamp lets callers pass a row just outside the list: deleting row 4 of five asks for 4
    // and gets 3, moving row 0 up asks for -1 and gets 0. An empty list must skip it, as
    // std::clamp needs its upper bound not below the lower.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::clamp(selected, 0, m_list->count() - 1));
}

void BookmarksDialog::moveSelected(bool up)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_bookmarks.move(std::size_t(row), up);
    // The selection follows the moved bookmark, so that pressing the button again moves the same
    // one further.
    refill(up ? row - 1 : row + 1);
}

void BookmarksDialog::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_bookmarks.remove(std::size_t(row));
    refill(row);
}

void BookmarksDialog::openSelected()
{
    const int row = selectedRow();
    // The dialog closes only when the topic was shown; otherwise it stays open for another choice.
    if (row >= 0 && m_menu.open(std::size_t(row)))
        accept();
}

void BookmarksDialog::importFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_host.dialogs().showMessage(this, Dialogs::MessageKind::Error, QApplication::applicationName(),
            tr("Cannot read %1: %2").arg(path, file.errorString()));
        return;
    }
    std::vector<Bookmark> read;
    int unread = 0;
    // A bookmark file is a few lines; a bound keeps a wrong choice from filling memory.
    constexpr qint64 kLongestLine = 64 * 1024;
    while (!file.atEnd()) {
        // A line longer than the bound arrives in pieces, and each piece is then parsed and
        // counted as a line of its own.
        const QByteArray line = file.readLine(kLongestLine);
        if (line.trimmed().isEmpty())
            continue;
        if (auto b = parseBookmarkLine(std::string_view(line.constData(), std::size_t(line.size()))))
            read.push_back(std::move(*b));
        else
            ++unread;
    }
    // Bookmarks already kept are in neither count: five read with two of them kept reports three
    // imported and no unread line.
    const int added = m_bookmarks.merge(read);
    // The row is taken before refill clears the widget; -1, when nothing was selected, becomes the
    // first row.
    refill(selectedRow());
    QString text = added == 1 ? tr("1 bookmark imported") : tr("%1 bookmarks imported").arg(added);
    if (unread > 0)
        text += unread == 1 ? tr("; 1 line did not read as a bookmark") : tr("; %1 lines did not read as bookmarks").arg(unread);
    m_host.note(text);
}

bool BookmarksDialog::exportTo(const QString& path)
{
    QSaveFile file(path);
    QByteArray text;
    for (const Bookmark& b : m_bookmarks.items())
        text += QByteArray::fromStdString(bookmarkLine(b)) + '\n';
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
    // any of the three steps leaves an existing file as it was. The order matters: each step runs
    // only when the one before it succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_host.dialogs().showMessage(this, Dialogs::MessageKind::Error, QApplication::applicationName(),
            tr("Cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    const int count = int(m_bookmarks.items().size());
    m_host.note(count == 1 ? tr("1 bookmark exported") : tr("%1 bookmarks exported").arg(count));
    return true;
}

} // namespace tavo
