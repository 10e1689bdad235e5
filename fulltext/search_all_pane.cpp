/*
 * Lays out the search pane and paints the lines its hits lie in. The constructor builds the
 * controls and gives the results view a delegate for the Line column, which takes text and hit
 * range from SearchAllModel and draws the line in three pieces, the middle one marked. The pane
 * runs no search itself; it reports Esc through escapePressed(). tintError() sets the error
 * label's colour at the start and again after each palette change.
 */
#include "fulltext/search_all_pane.h"

#include "fulltext/search_all_model.h"
#include "ui/elided_label.h"
#include "ui/legible_colour.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

namespace tavo {

// The painter is shared with the other cells, so the clip, font and pen set here are put back by
// restore(). The text must be copied before it is cleared for the style's own drawing.
void SearchAllLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPoint range = index.data(SearchAllModel::HitRangeRole).toPoint();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The background and the selection as usual, the text by hand.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(opt.font);
    // The range can lie outside the text: after a failed read the model may give start 121 with a
    // text of two ellipses, which becomes start 2 and length 0. A missing range gives 0 and 0, and
    // the whole line is drawn as the part after the hit.
    const int start = std::clamp(range.x(), 0, int(text.size()));
    const int length = std::clamp(range.y(), 0, int(text.size()) - start);
    const QString before = text.left(start);
    const QString hit = text.mid(start, length);
    const QString after = text.mid(start + length);
    const bool selected = opt.state & QStyle::State_Selected;
    const QColor ink = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);

    painter->save();
    painter->setClipRect(textRect);
    painter->setFont(opt.font);
    int x = textRect.left();
    // Centres ascent and descent in the row: height 20, ascent 12 and descent 4 put the baseline
    // 14 below the top, leaving 2 free on either side.
    const int baseline = textRect.top() + (textRect.height() + metrics.ascent() - metrics.descent()) / 2;
    painter->setPen(ink);
    painter->drawText(x, baseline, before);
    x += metrics.horizontalAdvance(before);
    const int hitWidth = metrics.horizontalAdvance(hit);
    if (length > 0) {
        // The hit stands out from a selected row too.
        const QColor mark = selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Highlight);
        painter->fillRect(QRect(x, textRect.top() + 1, hitWidth, textRect.height() - 2), mark);
        painter->setPen(selected ? opt.palette.color(QPalette::Highlight) : opt.palette.color(QPalette::HighlightedText));
        painter->drawText(x, baseline, hit);
        painter->setPen(ink);
    }
    x += hitWidth;
    painter->drawText(x, baseline, after);
    painter->restore();
}

SearchAllPane::SearchAllPane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("SearchAllPane");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    auto* row = new QHBoxLayout;
    SearchAllText = new QComboBox(this);
    SearchAllText->setObjectName("SearchAllText");
    SearchAllText->setEditable(true);
    // Without this Qt would itself add the typed text to the entries on Enter.
    SearchAllText->setInsertPolicy(QComboBox::NoInsert);
    // The same number as kSearchAllHistoryLength, written out here; change both together.
    SearchAllText->setMaxVisibleItems(19);
    SearchAllText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SearchAllText->lineEdit()->setPlaceholderText(
        QCoreApplication::translate("tavo::SearchAllPane", "Text to search for in every topic"));
    SearchAllText->setToolTip(
        QCoreApplication::translate("tavo::SearchAllPane", "Text to search for; Enter opens the first hit"));
    // Named for what they are, not by what they hold.
    SearchAllText->setAccessibleName(QCoreApplication::translate("tavo::SearchAllPane", "Text to search for"));
    // The focus lies in the line edit inside the box, so that needs the name as well.
    SearchAllText->lineEdit()->setAccessibleName(SearchAllText->accessibleName());
    row->addWidget(SearchAllText, 1);

    SearchAllCase = new QCheckBox(QCoreApplication::translate("tavo::SearchAllPane", "Match &case"), this);
    SearchAllCase->setObjectName("SearchAllCase");
    SearchAllWords = new QCheckBox(QCoreApplication::translate("tavo::SearchAllPane", "&Whole words"), this);
    SearchAllWords->setObjectName("SearchAllWords");
    SearchAllRegex = new QCheckBox(QCoreApplication::translate("tavo::SearchAllPane", "Regular e&xpression"), this);
    SearchAllRegex->setObjectName("SearchAllRegex");
    SearchAllScope = new QComboBox(this);
    SearchAllScope->setObjectName("SearchAllScope");
    SearchAllScope->addItem(QCoreApplication::translate("tavo::SearchAllPane", "This list"));
    SearchAllScope->addItem(QCoreApplication::translate("tavo::SearchAllPane", "Every list of the list folder"));
    SearchAllScope->setAccessibleName(QCoreApplication::translate("tavo::SearchAllPane", "Lists to search"));
    // On Linux a combo box is named by what it shows; its label names it.
    auto* scopeLabel = new QLabel(QCoreApplication::translate("tavo::SearchAllPane", "&In:"), this);
    scopeLabel->setObjectName("SearchAllScopeLabel");
    scopeLabel->setBuddy(SearchAllScope);
    row->addWidget(scopeLabel);
    // The field and the scope above, the options below: the pane stays usable in a narrow window.
    row->addWidget(SearchAllScope);
    layout->addLayout(row);
    auto* options = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> { SearchAllCase, SearchAllWords, SearchAllRegex })
        options->addWidget(w);
    options->addStretch(1);
    layout->addLayout(options);

    SearchAllError = new QLabel(this);
    SearchAllError->setObjectName("SearchAllError");
    SearchAllError->setWordWrap(true);
    tintError();
    SearchAllError->hide();
    layout->addWidget(SearchAllError);

    SearchAllResults = new QTreeView(this);
    SearchAllResults->setObjectName("SearchAllResults");
    SearchAllResults->setRootIsDecorated(false);
    // The view takes the height of one row for all. Measured singly, a Line cell would ask the
    // model for its text, which reads the list's file.
    SearchAllResults->setUniformRowHeights(true);
    SearchAllResults->setAllColumnsShowFocus(true);
    SearchAllResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    SearchAllResults->setSelectionMode(QAbstractItemView::SingleSelection);
    SearchAllResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate, so it is made the parent to have the
    // delegate deleted with it.
    SearchAllResults->setItemDelegateForColumn(SearchAllModel::LineColumn, new SearchAllLineDelegate(SearchAllResults));
    SearchAllResults->header()->setStretchLastSection(true);
    SearchAllResults->setAccessibleName(QCoreApplication::translate("tavo::SearchAllPane", "Hits"));
    layout->addWidget(SearchAllResults, 1);

    // A long note (a list that changed, say) is elided, not the pane widened.
    SearchAllStatus = new ElidedLabel(this);
    SearchAllStatus->setObjectName("SearchAllStatus");
    SearchAllStatus->setAccessibleName(QCoreApplication::translate("tavo::SearchAllPane", "Hit count"));
    layout->addWidget(SearchAllStatus);
}

// Only the label's palette is set, so the pane gets no new PaletteChange from this and
// changeEvent() does not loop. The colour depends on the pane's present background and has to be
// worked out anew when that changes.
void SearchAllPane::tintError()
{
    QPalette errorPalette = SearchAllError->palette();
    errorPalette.setColor(QPalette::WindowText, legibleOn(QColor(0xB0, 0x00, 0x00), palette().color(QPalette::Window)));
    SearchAllError->setPalette(errorPalette);
}

// Keys typed in a control come here only when the control has let them pass. Esc counts with no
// modifier but the keypad's; Shift+Esc and the like go on to QWidget.
bool SearchAllPane::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Claimed on the override, so that it comes here as a key
            // press (the controls pass Esc on) and not as the window's shortcut.
            key->accept();
            // One press can arrive twice, first as the override and then as the key press;
            // emitting on the second alone gives one signal.
            if (type == QEvent::KeyPress)
                emit escapePressed();
            return true;
        }
    }
    return QWidget::event(event);
}

void SearchAllPane::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        tintError();
}

} // namespace tavo
