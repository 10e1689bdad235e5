#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QTreeView;

namespace tavo {

// Draws the Line column with the hit in the highlight colours.
class SearchAllLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The controls of the search of all topics, laid out; the controller gives them their work.
class SearchAllPane : public QWidget {
    Q_OBJECT
public:
    explicit SearchAllPane(QWidget* parent = nullptr);

    QComboBox* SearchAllText = nullptr;
    QCheckBox* SearchAllCase = nullptr;
    QCheckBox* SearchAllWords = nullptr;
    QCheckBox* SearchAllRegex = nullptr;
    QComboBox* SearchAllScope = nullptr;
    QLabel* SearchAllError = nullptr;
    QTreeView* SearchAllResults = nullptr;
    QLabel* SearchAllStatus = nullptr;

    enum Scope { ThisList, EveryList };

signals:
    // Esc with the keys anywhere in the pane: the window's own Esc waits.
    void escapePressed();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A red that reads on the pane's background, light or dark.
    void tintError();
};

} // namespace tavo
