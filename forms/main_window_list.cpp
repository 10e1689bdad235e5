/*
 * Opens topic lists for the main window, fills the grid with the topics of a category and serves
 * the List menu. Menu clicks, the file dialog and the index rebuild all end in OpenListFile, which
 * turns archived lists into cached files, turns away what cannot be a list and hands the rest to
 * m_session. After a successful load the order matters: old topic cleared, controls set for the
 * new list, then the category's rows shown. The session's catalogue is the shared state that the
 * later steps read, so they make sense only once the load has succeeded.
 */
#include "forms/main_window.h"
#include "forms/status_panels.h"
#include "forms/topic_zoom.h"

#include "archive/archive_unpacker.h"
#include "archive/archived_lists.h"
#include "catalogue/busy_scope.h"
#include "catalogue/category_filter.h"
#include "catalogue/category_selector.h"
#include "shell/archive_menu_items.h"
#include "shell/list_menu.h"
#include "shell/list_opening_actions.h"
#include "view/topic_pane.h"
#include "view/topic_view_model.h"
#include "view/topics_grid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

using namespace tavo;

namespace {

// Paths stay bytes from the folder to the opening; a QString is only for
// showing them, and for paths that came as text (a dialog, the settings).
std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The file was there, but its list could not be made the open one.
bool loadFailed(ListOpening opening)
{
    // Missing is no failure here, so the callers leave the check mark on an item whose file was
    // not found; a Refused list moves it back.
    return opening != ListOpening::Missing && !listIsOpened(opening);
}

} // namespace

// ---- opening a list ----

void TMainForm::tellOpening(Dialogs::MessageKind kind, const QString& caption, const QString& text)
{
    // A quiet opening keeps the text alone; kind and caption are dropped.
    if (m_session.opensQuietly())
        m_session.keepQuietNote(text);
    else
        m_dialogs.showMessage(this, kind, caption, text);
}

ListOpening TMainForm::OpenList(const QString& path)
{
    return OpenListFile(toPath(path));
}

ListOpening TMainForm::OpenListFile(const std::string& requested)
{
    // An archive, a list in one or a folder of them: the lists are unpacked
    // into the cache once and opened from there.
    std::string file = requested;
    // The hint is repainted at once because the unpacking starts before control returns to the
    // event loop. It is put back before the checks below, so previousHint never holds the
    // unpacking text.
    if (namesArchivedList(requested)) {
        const QString before = m_status->hint();
        m_status->setHint(tr("Unpacking %1...").arg(fromPath(requested)));
        StatusBar->repaint();
        const ArchivedListOpening archived = openArchivedList(requested, archiveCacheRoot());
        m_status->setHint(before);
        if (!archived.error.empty()) {
            tellOpening(Dialogs::MessageKind::Information, tr("Information"), fromPath(archived.error));
            return ListOpening::Refused;
        }
        file = archived.listPath;
        // Told ahead of the load, because applyOpenListState ends by telling m_opening which list
        // was opened.
        m_opening->listUnpacked(archived.listPath, archived.archivePath);
    }
    const QString path = fromPath(file);
    // Something that is there but cannot be a list is named for what it is.
    if (const std::string kind = nonFileKind(file); !kind.empty()) {
        tellOpening(Dialogs::MessageKind::Information, tr("Information"),
            tr("Unable to open \"%1\": it is %2, not a list file !").arg(path, fromPath(kind)));
        return ListOpening::Refused;
    }
    if (!fileExists(file)) {
        tellOpening(Dialogs::MessageKind::Information, tr("Information"),
            tr("Unable to find \"%1\" !").arg(QFileInfo(path).fileName()));
        return ListOpening::Missing;
    }
    // When the entry cannot be looked up, the size test is passed over and the load itself
    // decides.
    if (const auto entry = lookUpEntry(file); entry && entry->size > ListCatalogue::kMaxListSize) {
        tellOpening(Dialogs::MessageKind::Information, tr("Information"),
            tr("Unable to open \"%1\": it is 2 GiB or more, too large for a list !").arg(path));
        return ListOpening::Refused;
    }
    const QString previousHint = m_status->hint();
    m_status->setHint(tr("Loading %1...").arg(path));
    StatusBar->repaint();

    const auto unableToOpen = [&] {
        tellOpening(Dialogs::MessageKind::Information, tr("Information"), tr("Unable to open \"%1\" !").arg(path));
    };
    // A list that is refused or fails to load leaves the open one as it was.
    const ListOpening opening = m_session.openList(file, m_settings.dontuseindexfile);
    if (!listIsOpened(opening)) {
        if (opening == ListOpening::Unopenable)
            unableToOpen();
        m_status->setHint(previousHint);
        return opening;
    }

    // The session holds the new list by now. An exception while showing it is told to the user,
    // but the result stays that of the load.
    try {
        // topicNowShown makes this button usable and applyOpenListState takes that back, so the
        // test has to come first.
        if (ZoomSpeedButton->isEnabled())
            m_zoom->setZoomed(false);
        CurrentTopic->clearTopic();
        applyOpenListState();
        CategoryComboBox->setCurrentIndex(0);
        if (!TopicsStringGrid->isHidden()) {
            CategoryLabel->setEnabled(true);
            CategoryComboBox->setEnabled(true);
        }
        // Called outright, since the selector may have stood at index 0 already and then has no
        // change to report.
        ShowCategory(CategoryComboBox->selectedCategory());
    } catch (const std::exception&) {
        unableToOpen();
    }
    return opening;
}

void TMainForm::applyOpenListState()
{
    TopicsStringGrid->setEnabled(true);
    OptionsZoomtopic->setVisible(true);
    OptionsCreateindexfile->setVisible(true);
    OptionsMenuSeparator1->setVisible(true);
    SearchMenu->menuAction()->setVisible(true);
    SearchFind->setEnabled(true);
    SearchSearchagain->setEnabled(true);
    SearchSearchprevious->setEnabled(true);
    setSpeedButtonUsable(FindSpeedButton, true);
    setSpeedButtonUsable(PrevSpeedButton, true);
    setSpeedButtonUsable(NextSpeedButton, true);
    // The buttons that act on a topic stay off until topicNowShown turns them on.
    setSpeedButtonUsable(SaveSpeedButton, false);
    setSpeedButtonUsable(CopySpeedButton, false);
    setSpeedButtonUsable(PrintSpeedButton, false);
    setSpeedButtonUsable(ZoomSpeedButton, false);
    CurrentTopic->setEnabled(false);
    listBecameOpen();
}

void TMainForm::OptionsCreateindexfileClick()
{
    m_session.catalogue().forcedRebuild = true;
    // Takes the ordinary opening path with the list already open, so success also clears the shown
    // topic and returns to the first category.
    OpenListFile(m_session.catalogue().listPath());
    m_session.catalogue().forcedRebuild = false;
}

// ---- category view ----

int TMainForm::viewCount() const
{
    return m_topicView->viewCount();
}

void TMainForm::ShowCategory(char category)
{
    // Kept apart from the automatic load so that makeSoughtTopicRowCurrent can change the rows
    // without the first topic replacing the sought one.
    showCategoryRows(category);
    if (m_settings.autofirsttopicload)
        LoadTopic();
}

void TMainForm::showCategoryRows(char category)
{
    // The view holds rows of the master table; all categories need no rows at all.
    if (m_session.catalogue().topicCount() < 1) {
        m_topicView->setAllRows(m_session.catalogue().topicStore());
    } else {
        BusyScope busy(m_feedback, m_session.catalogue().listName(), tr("Getting topics of current category...").toStdString());
        if (category == kAllCategoriesChar) {
            m_topicView->setAllRows(m_session.catalogue().topicStore());
            // No rows are scanned for all categories, so progress goes straight to its end.
            m_feedback.setBusyProgress(100);
        } else {
            m_topicView->setRows(m_session.catalogue().topicStore(),
                rowsOfCategory(*m_session.catalogue().topicStore(), category,
                    [this](int percent) { m_feedback.setBusyProgress(percent); }));
        }
    }
    // LoadTopic takes the current row, so this makes the automatic load pick the category's first
    // topic.
    TopicsStringGrid->setCurrentRow(0);
    TopicsStringGrid->setEnabled(true);
    // viewCount is read after the rows were set: 30 matches among 1200 topics give "Topics: 1200
    // (30 in current category)".
    m_status->show(StatusPanels::Topics,
        tr("Topics: %1  (%2 in current category)").arg(m_session.catalogue().topicCount()).arg(viewCount()),
        StatusPanels::Paint::Later);
    if (!TopicsStringGrid->isHidden())
        TopicsStringGrid->setFocus();
    TopicsStringGrid->viewport()->repaint();
}

// ---- List menu ----

void TMainForm::BuildListMenu()
{
    // The list directory stays the current one for the file dialogs; the
    // menu lists it by name, so that a folder removed meanwhile lists nothing.
    QDir::setCurrent(m_listDirectory);
    const std::string current = m_session.catalogue().listPath();
    const std::string folder = toPath(m_listDirectory);
    // The qualifier is needed, as the plain name would find this member function instead.
    ListMenuModel model = tavo::BuildListMenu(findListFiles(folder), folder, current, !current.empty() && fileExists(current));
    appendArchivedListItems(model, archivedListsIn(folder));
    m_listMenu->rebuild(model);
}

void TMainForm::ListMenuClick()
{
    m_listMenu->menuAboutToShow();
}

void TMainForm::ListListFileClick(QAction* item)
{
    // Read before setCheck moves the mark, or there would be nothing to go back to.
    QAction* before = m_listMenu->checked();
    m_listMenu->setCheck(item);
    if (loadFailed(OpenListFile(item->data().toByteArray().toStdString())))
        m_listMenu->setCheck(before);
}

void TMainForm::ListOtherClick()
{
    // Done before the dialog, because a cancelled choice returns without touching the mark again.
    m_listMenu->keepCheck();
    const QString chosen = m_dialogs.getOpenFileName(this, tr("Open list"),
        tr("Lists, parts and archives (*.lst *.? *.zip)|*.lst *.? *.zip"));
    if (chosen.isEmpty())
        return;
    QAction* before = m_listMenu->checked();
    m_listMenu->checkChosen(toPath(chosen));
    if (loadFailed(OpenList(chosen)))
        m_listMenu->setCheck(before);
}
