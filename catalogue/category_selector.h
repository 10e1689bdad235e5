#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

namespace tavo {

class CategoryEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The category selector on the tool bar. Entries are category-table texts
// (Windows-1252 bytes); the closed box draws its entry the same way as the list.
class CategorySelector : public QComboBox {
    Q_OBJECT
public:
    explicit CategorySelector(QWidget* parent = nullptr);

    void setEntries(const std::vector<std::string>& entries);
    // The first byte of the selected entry's text, 0 when none is selected.
    char selectedCategory() const;
    // The drop-down is as wide as its longest entry, however narrow the box.
    void showPopup() override;

signals:
    // An entry was chosen whose category differs from the one selected when
    // the selector last took the focus.
    void categoryChosen(char category);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The design's handlers of OnEnter and OnChange: the category is
    // remembered as the selector takes the focus, and a choice of another
    // one is told (categoryChosen); the remembered one stays.
    void CategoryComboBoxEnter();
    void CategoryComboBoxChange();

    std::vector<std::string> m_entries;
    char m_rememberedCategory = 0;
};

} // namespace tavo
