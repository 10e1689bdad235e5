// Opening lists as desktop programs do (File > "Open list...", the recent
// lists, a file dropped onto the window) and the window's title.

#include "forms/main_window.h"
#include "forms/topic_file_commands.h"

#include "shell/list_menu.h"
#include "shell/list_opening_actions.h"
#include "shell/no_list_panel.h"
#include "shell/qt_settings_store.h"

#include <QFile>
#include <QMenu>
#include <QSplitter>

using namespace tavo;

void TMainForm::buildListOpening()
{
    m_opening = new ListOpeningActions(*FileMenu, *this, &m_capabilities);
    m_guard.connect(m_opening, &ListOpeningActions::openRequested, &m_handlers, this, &TMainForm::ListOtherClick);
    m_guard.connect(m_opening, &ListOpeningActions::openPathRequested, &m_handlers, this, &TMainForm::OpenListAtPath);
    // Over the panes until a list is opened (UpdateListStatus); the panes
    // keep their sizes beneath it.
    m_noList = new tavo::NoListPanel(*m_opening->openAction(), *Splitter);
}

void TMainForm::loadRecentLists()
{
    if (!m_store)
        return;
    m_opening->recent().load(*m_store);
    m_opening->recentChanged();
    m_fileCommands->load(*m_store);
}

// Beside the designed values, and only once they have something to say: a
// store that never saw a save or a recent list keeps the designed values alone.
void TMainForm::saveRecentLists()
{
    if (!m_opening->recent().save(*m_store))
        throw SettingsError("Failed to set data for 'list1'");
    m_fileCommands->save(*m_store);
    m_store->sync();
}

// As a list chosen through "Other...": the check mark moves to its item, if
// it has one, and goes back when the list cannot be opened.
void TMainForm::OpenListAtPath(const QByteArray& path)
{
    QAction* before = m_listMenu->checked();
    m_listMenu->checkChosen(path.toStdString());
    const ListOpening opening = OpenListFile(path.toStdString());
    if (opening != ListOpening::Missing && !listIsOpened(opening))
        m_listMenu->setCheck(before);
}

void TMainForm::listBecameOpen()
{
    m_opening->listOpened(m_session.catalogue().listPath());
    updateWindowTitle();
}

void TMainForm::updateWindowTitle()
{
    const QString application = tr("TAVO Viewer");
    const QString list = QFile::decodeName(QByteArray::fromStdString(m_session.catalogue().listName()));
    if (list.isEmpty()) {
        setWindowTitle(application);
        return;
    }
    // A list of one topic named after its file says its name once.
    const QString topic = currentTopicId();
    if (!topic.isEmpty() && topic.compare(list, Qt::CaseInsensitive) != 0)
        setWindowTitle(list + " - " + topic + " - " + application);
    else
        setWindowTitle(list + " - " + application);
}
