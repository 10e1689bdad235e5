/*
 * Collects the text, options and scope of a search in a modal dialog and passes them to the search
 * object it owns, which works on the window through the host. Find puts the text in the history,
 * hides the dialog and then searches; without a host no search runs. The values are saved at each
 * showing and put back when the dialog ends, unless Find ended it. The widgets outlive a showing,
 * so a repeated search reads them from the hidden dialog.
 */
#include "forms/find_window.h"
#include "ui/named_widget.h"

#include "find/find_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <limits>

TFindForm::TFindForm(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::CustomizeWindowHint)
{
    setObjectName("FindForm");
    setWindowTitle(tr("Find"));
    setModal(true);

    FindTextEdit = named(new QComboBox, "FindTextEdit");
    FindTextEdit->setEditable(true);
    // The history changes only through a search.
    FindTextEdit->setInsertPolicy(QComboBox::NoInsert);
    FindTextEdit->setMinimumContentsLength(28);
    // The text searched is the text typed: the history is offered in the
    // drop-down, never completed into the field (its completer ignores case).
    FindTextEdit->setCompleter(nullptr);
    // The search takes a text of any length a line edit holds, not only
    // its usual 32,767 characters.
    FindTextEdit->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    FindTextEdit->setAccessibleName(tr("Text to find"));
    FindTextEdit->lineEdit()->setAccessibleName(tr("Text to find"));
    FindMatchCase = named(new QCheckBox(tr("Case &sensitive")), "FindMatchCase");
    FindWholeWords = named(new QCheckBox(tr("&Whole words only")), "FindWholeWords");
    SearchInComboBox = named(new QComboBox, "SearchInComboBox");
    // request() passes on the index, not the text: 0 for IDs and titles, 1 for the current topic.
    // The order of the entries therefore matters.
    SearchInComboBox->addItems({ tr("Topic IDs and Topic Titles"), tr("Current Topic") });
    // No scope is chosen yet; FormShow turns -1 into 0 at the first showing and later keeps the
    // user's choice.
    SearchInComboBox->setCurrentIndex(-1);
    SearchInComboBox->setAccessibleName(tr("Search in"));

    auto* textGroup = named(new QGroupBox(tr("&Text to find")), "TextToFindGroupBox");
    auto* textLayout = new QVBoxLayout(textGroup);
    textLayout->addWidget(FindTextEdit);
    textLayout->addWidget(FindMatchCase);
    textLayout->addWidget(FindWholeWords);
    auto* scopeGroup = named(new QGroupBox(tr("Search &in")), "SearchInGroupBox");
    auto* scopeLayout = new QVBoxLayout(scopeGroup);
    scopeLayout->addWidget(SearchInComboBox);

    FindButton = named(new QPushButton(tr("&Find")), "FindButton");
    FindButton->setDefault(true);
    CloseButton = named(new QPushButton(tr("&Cancel")), "CloseButton");
    // Otherwise Cancel would become the default button on getting the focus, and Enter would no
    // longer mean Find.
    CloseButton->setAutoDefault(false);

    auto* groups = new QVBoxLayout;
    groups->addWidget(textGroup);
    groups->addWidget(scopeGroup);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindButton);
    buttons->addWidget(CloseButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FindButton, &QPushButton::clicked, this, &TFindForm::FindButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TFindForm::CloseButtonClick);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TFindForm::FormHelp);

    FormCreate();
}

QString TFindForm::findText() const
{
    return FindTextEdit->currentText();
}

tavo::FindRequest TFindForm::request() const
{
    return { findText(), FindMatchCase->isChecked(), FindWholeWords->isChecked(), SearchInComboBox->currentIndex() };
}

void TFindForm::RunSearch(tavo::FindSearch::Direction direction)
{
    if (m_host)
        m_search.run(*m_host, request(), direction);
}

void TFindForm::FindButtonClick()
{
    // Copied before the list is rebuilt: clear() and addItems() below change the edit field, and
    // setEditText puts the text back.
    const QString text = findText();
    if (text.isEmpty())
        return;
    // Find begins at the start; a repeated search skips this and goes on from the remembered
    // place.
    m_search.setSearchStart(0);

    QStringList history;
    for (int i = 0; i < FindTextEdit->count(); ++i)
        history << FindTextEdit->itemText(i);
    FindTextEdit->clear();
    FindTextEdit->addItems(tavo::withSearchText(history, text));
    FindTextEdit->setEditText(text);

    hide();
    RunSearch();
    // Must come before accept(), which reaches FormClose through done() and would put the old
    // values back.
    RestoreOnClose = false;
    accept();
}

void TFindForm::CloseButtonClick()
{
    // QDialog turns closing into reject(), so this also passes through done() and restores the
    // saved values.
    close();
}

void TFindForm::FormCreate()
{
    // Called from the constructor, before setHost can have run, so there is no host to pass.
    m_search.clearFindHitMarker(nullptr);
}

void TFindForm::FormShow()
{
    if (QScreen* s = screen()) {
        const QRect area = s->geometry();
        // Centred on the dialog's own screen, whose origin need not be 0: on a screen 1920 wide
        // starting at x = 1920, a dialog 400 wide goes to 1920 + 960 - 200 = 2680.
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    RestoreOnClose = true;
    if (SearchInComboBox->currentIndex() < 0)
        SearchInComboBox->setCurrentIndex(0);
    // Saved after the scope has got its default, so that a cancelled first showing does not bring
    // back -1.
    SavedFindText = findText();
    SavedSearchIn = SearchInComboBox->currentIndex();
    SavedMatchCase = FindMatchCase->isChecked();
    SavedWholeWords = FindWholeWords->isChecked();
    FindTextEdit->setFocus(Qt::OtherFocusReason);
    FindTextEdit->lineEdit()->selectAll();
}

void TFindForm::FormClose()
{
    if (!RestoreOnClose)
        return;
    FindTextEdit->setEditText(SavedFindText);
    SearchInComboBox->setCurrentIndex(SavedSearchIn);
    FindMatchCase->setChecked(SavedMatchCase);
    FindWholeWords->setChecked(SavedWholeWords);
}

void TFindForm::FormHelp()
{
    emit helpRequested();
}

void TFindForm::done(int result)
{
    // Accepting, rejecting and Esc all meet here, so this one call covers each way out.
    FormClose();
    QDialog::done(result);
}

void TFindForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window returns.
    // Running FormShow then would save half-edited values as the ones to restore.
    if (!event->spontaneous())
        FormShow();
}
