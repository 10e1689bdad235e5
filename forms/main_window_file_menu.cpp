/*
 * Carries out copying, saving and printing of the shown topic for the File menu, the copy button
 * and the popup menu of the text. The handlers hold little state of their own: the folder of the
 * last save and a printer that is made on first use.
 */
#include "forms/main_window.h"

#include "view/topic_export.h"
#include "view/topic_pane.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>

using namespace tavo;

// ---- copy, save and print the shown topic ----

void TMainForm::FileMenuClick()
{
    const bool shown = topicIsShown();
    for (QAction* item : { FileCopy, FileSave, FilePrint }) {
        item->setEnabled(shown);
        item->setVisible(shown);
    }
    FileMenuSeparator1->setVisible(shown);
}

void TMainForm::FileCopyClick()
{
    copyWholeTopic(*CurrentTopic);
}

void TMainForm::CopySpeedButtonClick()
{
    copySelectionOrTopic(*CurrentTopic);
}

void TMainForm::CopyselectionClick()
{
    copySelection(*CurrentTopic);
}

void TMainForm::CurrentTopicPopupMenuPopup()
{
    // Without a selection the item is hidden, not greyed.
    Copyselection->setVisible(CurrentTopic->hasSelection());
}

void TMainForm::CurrentTopicContextMenu(const QPoint& position)
{
    CurrentTopicPopupMenu->popup(CurrentTopic->viewport()->mapToGlobal(position));
}

void TMainForm::FileSaveClick()
{
    const QString openList = QFile::decodeName(QByteArray::fromStdString(catalogue().listPath()));
    SaveProtection lists { openList, { listDirectory() } };
    // The folder of the open list joins the list directory, since a list may have been opened from
    // elsewhere.
    if (!openList.isEmpty())
        lists.listFolders << QFileInfo(openList).absolutePath();
    const QString saved = saveTopicIn(this, *CurrentTopic, currentTopicId(), currentTopicOffset(), m_dialogs,
        saveStartFolder(m_lastSaveFolder), lists);
    // An empty result keeps the former folder, so the next save still starts there.
    if (!saved.isEmpty())
        m_lastSaveFolder = QFile::encodeName(QFileInfo(saved).absolutePath()).toStdString();
}

void TMainForm::FilePrintClick()
{
    // The printer outlives the call, so a later print starts from the same QPrinter object.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setCopyCount(1);
    }
    printTopic(this, *CurrentTopic, *m_printer, m_dialogs, m_settings.showprintdialog);
}
