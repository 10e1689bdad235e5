#include "view/topics_grid.h"

#include "view/pane_layout.h"
#include "view/still_scroll_bar.h"
#include "view/topics_grid_accessible.h"
#include "view/topics_grid_delegate.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace tavo {

namespace {
constexpr int kShownColumns = 2;
constexpr int kColumnCount = 5;
// The title column rule counts the grid's border of 2 pixels a side.
constexpr int kBorderWidths = 4;
} // namespace

std::optional<NavigationKey> navigationKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up: return NavigationKey::Up;
    case Qt::Key_Down: return NavigationKey::Down;
    case Qt::Key_PageUp: return NavigationKey::PageUp;
    case Qt::Key_PageDown: return NavigationKey::PageDown;
    case Qt::Key_Home: return NavigationKey::Home;
    case Qt::Key_End: return NavigationKey::End;
    default: return std::nullopt;
    }
}

TopicsGrid::TopicsGrid(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new TopicsGridDelegate(this))
{
    installTopicsGridAccessible();
    setItemDelegate(m_delegate);
    // Scrolled a row a key, the bar is painted only when its handle moves.
    setVerticalScrollBar(new StillScrollBar(Qt::Vertical, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // The sunken border of 2 pixels a side that the title column rule counts.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setMinimumHeight(kMinimumPaneHeight);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setTopicFontSize(m_delegate->topicFontSize());
}

void TopicsGrid::setModel(QAbstractItemModel* newModel)
{
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(newModel);
    if (!newModel)
        return;
    // A reset gives the header fresh sections; the columns are laid out again.
    connect(newModel, &QAbstractItemModel::modelReset, this, [this] {
        m_delegate->dropShownFindHit();
        for (int column = kShownColumns; column < kColumnCount; ++column)
            setColumnHidden(column, true);
        applyTitleColumnRule();
    });
    for (int column = kShownColumns; column < kColumnCount; ++column)
        setColumnHidden(column, true);
    applyTitleColumnRule();
}

int TopicsGrid::currentRow() const
{
    return currentIndex().row();
}

int TopicsGrid::rowCount() const
{
    return model() ? model()->rowCount() : 0;
}

void TopicsGrid::setCurrentRow(int row)
{
    if (!model() || row < 0 || row >= rowCount())
        return;
    if (row == currentRow() && selectionModel()->isRowSelected(row, {}))
        return;
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TopicsGrid::navigate(NavigationKey key)
{
    if (const auto row = navigatedRow(key, currentRow(), rowCount(), VisibleRowCount()))
        setCurrentRow(*row);
    // The selection's change asks for the two rows to be painted, with
    // whatever else the key changes, once the event loop runs: a topic load
    // takes only a moment, a synchronous paint of the grid a millisecond.
}

void TopicsGrid::scrollToTopRow(int row)
{
    // Scrolling is by whole rows: the scroll bar's value is the top row.
    verticalScrollBar()->setValue(row);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

int TopicsGrid::VisibleRowCount() const
{
    const int top = rowAt(0);
    if (top < 0)
        return 0;
    const int height = viewport()->height();
    int count = 0;
    for (int row = top; row < rowCount(); ++row) {
        // Scrolled to the bottom, the top row may be cut off above.
        if (rowViewportPosition(row) < 0)
            continue;
        if (rowViewportPosition(row) + rowHeight(row) > height)
            break;
        ++count;
    }
    return count;
}

void TopicsGrid::setTopicFontSize(int pointSize)
{
    m_delegate->setTopicFontSize(pointSize);
    verticalHeader()->setDefaultSectionSize(topicsRowHeight(pointSize));
    viewport()->update();
}

int TopicsGrid::identifierColumnWidth() const
{
    return m_identifierWidth;
}

void TopicsGrid::setIdentifierColumnWidth(int width)
{
    m_identifierWidth = std::max(0, width);
    applyTitleColumnRule();
}

void TopicsGrid::followHeaderSection(int section, int sectionWidth)
{
    if (section == 0)
        m_identifierWidth = std::max(0, sectionWidth - 2);
    applyTitleColumnRule();
}

void TopicsGrid::applyTitleColumnRule()
{
    // The identifier column carries the column line in one more pixel; the
    // title column, widened by one pixel over its own line, ends at the
    // visible edge, never under the scroll bar.
    setColumnWidth(0, m_identifierWidth + 1);
    setColumnWidth(1, titleColumnWidth(viewport()->width() + kBorderWidths, m_identifierWidth) + 1);
}

void TopicsGrid::mousePressEvent(QMouseEvent* event)
{
    m_delegate->dropShownFindHit();
    m_leftPressed = false;
    if (event->button() == Qt::LeftButton) {
        if (focusPolicy() & Qt::ClickFocus)
            setFocus(Qt::MouseFocusReason);
        m_rowBeforePress = currentRow();
        const int row = rowAt(event->position().toPoint().y());
        if (row >= 0) {
            setCurrentRow(row);
            m_leftPressed = true;
        }
    }
    emit mouseDown(event->button());
    event->accept();
}

void TopicsGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_leftPressed || !(event->buttons() & Qt::LeftButton))
        return;
    // Dragging moves the selection, a row at a time past either edge.
    const int y = event->position().toPoint().y();
    const int height = viewport()->height();
    int row = rowAt(std::clamp(y, 0, height - 1));
    if (row < 0)
        row = rowCount() - 1;
    if (y < 0)
        row = std::max(0, rowAt(0) - 1);
    else if (y >= height)
        row = std::min(rowCount() - 1, row + 1);
    setCurrentRow(row);
}

void TopicsGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    emit click();
}

void TopicsGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) {
        emit mouseDown(event->button());
        return;
    }
    // Some platforms deliver the second press before the double click:
    // its move is taken back and its release gives no click.
    const bool pressedBefore = m_leftPressed;
    m_leftPressed = false;
    if (pressedBefore)
        setCurrentRow(m_rowBeforePress);
    emit doubleClick();
    if (!pressedBefore)
        emit mouseDown(event->button());
}

void TopicsGrid::keyPressEvent(QKeyEvent* event)
{
    m_delegate->dropShownFindHit();
    if (m_keyOwner && m_keyOwner->topicsGridKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    // The grid has no copy: the item view's own would put the current
    // row's identifier on the clipboard.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty())
        emit keyPress(text.front());
    QTableView::keyPressEvent(event);
}

void TopicsGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    emit exit();
}

bool TopicsGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        applyTitleColumnRule();
    return QTableView::viewportEvent(event);
}

void TopicsGrid::updateGeometries()
{
    QTableView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
}

void TopicsGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(0);
}

void TopicsGrid::wheelEvent(QWheelEvent* event)
{
    m_delegate->dropShownFindHit();
    QTableView::wheelEvent(event);
}

void TopicsGrid::scrollContentsBy(int dx, int dy)
{
    m_delegate->dropShownFindHit();
    QTableView::scrollContentsBy(dx, dy);
}

void TopicsGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    m_delegate->dropShownFindHit();
    // The table's own focus event would name a cell by the five columns;
    // readers see two (TopicsGridAccessible).
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(TopicsGridAccessible::childIndex(current.row(), std::min(current.column(), kShownColumns - 1)));
        QAccessible::updateAccessibility(&focus);
    }
    if (current.row() != previous.row())
        emit selectCell(current.row());
}

void TopicsGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // As with the focus: the cells are told by the two columns a reader sees.
    QAbstractItemView::selectionChanged(selected, deselected);
    if (QAccessible::isActive() && !selected.isEmpty()) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(TopicsGridAccessible::childIndex(selected.first().top(), 0));
        QAccessible::updateAccessibility(&selection);
    }
}

QItemSelectionModel::SelectionFlags TopicsGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The current row always stays selected.
    const auto command = QTableView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

} // namespace tavo
