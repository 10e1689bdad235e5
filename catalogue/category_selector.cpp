/*
 * Shows the categories in a combo box whose entries carry the category's letter as first character
 * and its name after it. setEntries keeps the original bytes beside the decoded items, and
 * selectedCategory answers from those bytes, so a category never has to be converted back from
 * displayed text. One drawing function paints both the rows of the drop-down and the closed field,
 * which keeps them alike. Gaining focus remembers the current category, and a later choice is
 * announced only when it differs from the remembered one.
 */
#include "catalogue/category_selector.h"

#include "catalogue/category_table.h"
#include "text/windows1252_qstring.h"

#include <QFontDatabase>
#include <QListView>
#include <QFocusEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStylePainter>

namespace tavo {

namespace {

constexpr int kEntryHeight = 15;
constexpr int kBoxWidth = 15;
constexpr int kTextMargin = 3;

QFont letterFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}

// A category entry: a box with the category's letter, then its name.
void drawCategoryEntry(QPainter& painter, const QRect& rect, const QString& text, bool selected, bool disabled,
    const QPalette& palette)
{
    const QChar allCategories(0x00B7);
    const QChar first = text.isEmpty() ? QChar(' ') : text.at(0);
    // The entry that starts with a middle dot stands for all categories; its box stays blank and
    // gets its own colour below.
    const QString letter = first == allCategories ? QString(" ") : QString(first);
    // QRect::right() and bottom() name the last pixel inside, so one is added to get the edges
    // just past it: left 0 and width 100 give right() 99 and r 100.
    const int l = rect.left(), t = rect.top(), r = rect.right() + 1, b = rect.bottom() + 1;

    const QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    painter.save();
    painter.setPen(background);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, hence the -1 on both.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));

    // Disabled is asked first, so a disabled entry for all categories is grey as well.
    QColor box = disabled ? palette.color(QPalette::Disabled, QPalette::Text)
        : letter == " "   ? QColor(0, 128, 128)
                          : QColor(Qt::black);
    // Both corners are inside the box: for an entry at 0,0 and 15 high it covers x 1 to 14 and y 1
    // to 13, and the text area starts right after it at x 15.
    const QRect boxRect(QPoint(l + 1, t + 1), QPoint(l + kBoxWidth - 1, b - 2));
    painter.fillRect(boxRect, box);
    painter.setFont(letterFont());
    painter.setPen(Qt::white);
    painter.drawText(boxRect, Qt::AlignCenter, letter);

    QColor textColour = selected ? palette.color(QPalette::HighlightedText)
        : disabled               ? palette.color(QPalette::Disabled, QPalette::Text)
                                 : palette.color(QPalette::Text);
    const QRect textRect(QPoint(l + kBoxWidth, t), QPoint(r - 1, b - 1));
    painter.fillRect(textRect, background);
    QFont plain = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    painter.setFont(plain);
    painter.setPen(textColour);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.mid(1));
    painter.restore();
}

} // namespace

void CategoryEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool disabled = !(option.state & QStyle::State_Enabled);
    drawCategoryEntry(*painter, option.rect, index.data().toString(), selected, disabled, option.palette);
}

QSize CategoryEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Measured in the font the entry is drawn in, not the selector's own
    // smaller one, so that the drop-down is as wide as its longest entry.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics drawn(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const int nameWidth = drawn.horizontalAdvance(index.data().toString().mid(1)) + 2 * kTextMargin;
    // The letter's box comes on top of the wider measure: a name 80 pixels wide needs 80 + 6 + 15
    // = 101, unless the base hint is larger. The height is the same for every entry, as the view's
    // uniform item sizes require.
    return QSize(std::max(size.width(), nameWidth) + kBoxWidth, kEntryHeight);
}

namespace {

// Styles that open a combo box's list as a menu, sized to all its entries
// (Fusion among them), ignore maxVisibleItems; a list of every category
// would then fill the screen. The list is a plain drop-down here.
class DropDownListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

CategorySelector::CategorySelector(QWidget* parent)
    : QComboBox(parent)
{
    setObjectName("CategoryComboBox");
    // Given by name, because QProxyStyle takes ownership of a style object passed to it, and
    // style() may be the one the whole application shares.
    auto* dropDown = new DropDownListStyle(style()->name());
    // setStyle does not take ownership; the parent sees to the deletion.
    dropDown->setParent(this);
    setStyle(dropDown);
    setMaxVisibleItems(21);
    auto* list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    // The delegate goes to the view in use at the time, so the view is set first.
    setItemDelegate(new CategoryEntryDelegate(this));
    connect(this, qOverload<int>(&QComboBox::activated), this, &CategorySelector::CategoryComboBoxChange);
}

void CategorySelector::CategoryComboBoxEnter()
{
    m_rememberedCategory = selectedCategory();
}

void CategorySelector::CategoryComboBoxChange()
{
    const char category = selectedCategory();
    if (category != m_rememberedCategory)
        emit categoryChosen(category);
}

void CategorySelector::setEntries(const std::vector<std::string>& entries)
{
    m_entries = entries;
    // Filling an empty combo box makes its first item current. The blocker keeps that from being
    // heard as a change, and the index is set back to -1 at the end.
    const QSignalBlocker blocker(this);
    clear();
    for (const std::string& entry : entries)
        addItem(fromWindows1252(entry));
    setCurrentIndex(-1);
}

char CategorySelector::selectedCategory() const
{
    int i = currentIndex();
    // An entry without text gives 0 just as no selection does. The size check keeps the index
    // within m_entries, which must match the items one for one.
    if (i < 0 || std::size_t(i) >= m_entries.size() || m_entries[std::size_t(i)].empty())
        return 0;
    return m_entries[std::size_t(i)][0];
}

void CategorySelector::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is left to draw the frame and arrow only; the entry itself is painted over them
    // below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // A tall control does not stretch the entry: in one 30 high, a field of more than 17 is cut to
    // 17 and its top set to 14 - 8 = 6, which keeps it centred.
    field.setHeight(std::min(field.height(), kEntryHeight + 2));
    field.moveTop(option.rect.center().y() - field.height() / 2);
    drawCategoryEntry(painter, field, currentText(), hasFocus(), !isEnabled(), palette());
}

void CategorySelector::showPopup()
{
    QAbstractItemView* list = view();
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, list->sizeHintForIndex(model()->index(row, modelColumn())).width());
    // Room for a scroll bar is added only when there are more entries than the drop-down shows at
    // once; without it the bar would cover the end of the longest name.
    const int scrollBar = count() > maxVisibleItems() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    // Set before the base class opens the drop-down, so that the width is known when it is laid
    // out.
    list->setMinimumWidth(widest + scrollBar + 2 * list->frameGeometry().x() + 4);
    QComboBox::showPopup();
}

void CategorySelector::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Closing the drop-down or reactivating the window is no new visit.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        CategoryComboBoxEnter();
}

} // namespace tavo
