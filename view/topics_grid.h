#pragma once

#include "view/grid_navigation.h"

#include <QTableView>

#include <optional>

namespace tavo {

class TopicsGridDelegate;

// Who sees the grid's keys first: true when it took the key, which the grid then leaves alone.
class TopicsGridKeys {
public:
    virtual bool topicsGridKeyDown(int key, Qt::KeyboardModifiers modifiers) = 0;

protected:
    ~TopicsGridKeys() = default;
};

// The Qt key that is a navigation key of the grid, if it is one.
std::optional<NavigationKey> navigationKeyFor(int qtKey);

// The topics grid: whole rows, the identifier and title columns only, its
// own drawing, and the mouse and keyboard of a classic string grid:
//  - a left press gives the focus and makes the row under the mouse
//    current; its release fires click(), also on the row already current;
//  - the second press of a double click fires doubleClick() and moves
//    nothing, and its release fires no click;
//  - any press fires mouseDown() (other buttons do nothing else);
//  - a key goes first to the owner (TopicsGridKeys), which may consume
//    it; a key with a character is then offered as keyPress(character).
// Setting the row through setCurrentRow() never fires click().
// The grid never scrolls sideways: the title column ends at the visible
// edge, also while the vertical scroll bar shows.
class TopicsGrid : public QTableView {
    Q_OBJECT
public:
    explicit TopicsGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    TopicsGridDelegate* topicsDelegate() const { return m_delegate; }

    // Who sees the keys before the grid does; none when null.
    void setKeyOwner(TopicsGridKeys* owner) { m_keyOwner = owner; }

    int currentRow() const;
    int rowCount() const;
    // Makes a row current and selected without a click; out of range is ignored.
    void setCurrentRow(int row);
    // Moves the row as the key says; the grid is painted on the next pass
    // of the event loop, together with the topic the move loads. Fires no click.
    void navigate(NavigationKey key);
    // The number of rows shown in full.
    int VisibleRowCount() const;
    // The first row shown; scrolling back to it still shows the current
    // row, which may have moved meanwhile.
    int topRow() const { return rowAt(0); }
    void scrollToTopRow(int row);

    // Row height follows the font size.
    void setTopicFontSize(int pointSize);

    // The identifier column's width as the header shows it; the column
    // line between identifier and title is drawn in its own pixel after it.
    int identifierColumnWidth() const;
    void setIdentifierColumnWidth(int width);
    // Follows a drag of a header divider: section 0 sizes the identifier
    // column to the section width less 2; the title column then takes the rest.
    void followHeaderSection(int section, int sectionWidth);
    // The title column takes what the identifier column leaves of the
    // visible width. Runs by itself whenever the visible width changes.
    void applyTitleColumnRule();

signals:
    void click();
    void doubleClick();
    void mouseDown(Qt::MouseButton button);
    void keyPress(QChar character);
    // The current row has moved, by the mouse or by the program.
    void selectCell(int row);
    // The grid has lost the focus.
    void exit();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event = nullptr) const override;

public:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString&) override {}

private:
    TopicsGridDelegate* m_delegate;
    TopicsGridKeys* m_keyOwner = nullptr;
    bool m_leftPressed = false;
    int m_rowBeforePress = -1;
    int m_identifierWidth = 130;
};

} // namespace tavo
