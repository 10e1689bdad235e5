#pragma once

#include <QCoreApplication>
#include <QString>

#include "view/save_target.h"

#include <string>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tavo {

class Dialogs;
class TopicPane;

inline const char kSaveTopicCaption[] = QT_TRANSLATE_NOOP("tavo::TopicExport", "Save topic");
inline const char kSaveTopicFilters[] = QT_TRANSLATE_NOOP("tavo::TopicExport", "Textfiles (*.txt)|*.txt|All files (*.*)|*.*");

// The document as a saved topic holds it: no formats, every line but the
// last ended by CR LF, in the list's Windows-1252 bytes. For a topic of a
// CR LF list these are the topic's own bytes.
std::string topicSaveBytes(const QTextDocument& document);

// The whole topic to the clipboard, whatever is selected. The pane's
// selection, caret and scroll position stay as they were.
void copyWholeTopic(const TopicPane& pane);

// The selection to the clipboard; an empty selection copies nothing.
void copySelection(const TopicPane& pane);

// The tool bar's copy: the selection when there is one, else the whole topic.
void copySelectionOrTopic(const TopicPane& pane);

// Asks for a file name (offered: the topic's identifier, or its offset when
// the identifier is empty, + ".txt"), then writes the pane's text there. A
// list (`protection`'s, or any file that reads as one) is never replaced:
// that is said and nothing is written. Before an existing file is replaced
// the user is asked, the question naming where a link leads. A file that
// cannot be written is reported through the dialogs and changes nothing.
// True when the file was written.
bool saveTopic(QWidget* parent, const TopicPane& pane, const QString& topicId, const QString& topicOffset, Dialogs& dialogs,
    const SaveProtection& protection = {});

// As saveTopic, the dialog opening in `folder` (none: where the dialog was
// left). The path of the file written, empty when nothing was.
QString saveTopicIn(QWidget* parent, const TopicPane& pane, const QString& topicId, const QString& topicOffset, Dialogs& dialogs,
    const QString& folder, const SaveProtection& protection = {});

// Where saving starts: `remembered` (the folder last saved to, as bytes)
// while it exists, else the user's documents folder, else the home folder.
QString saveStartFolder(const std::string& remembered);

// Prints the pane's text with its formats on `printer`, one job, over the
// whole printable area of each page, after the print dialog when
// `showPrintDialog` (cancelling it prints nothing). A printer that cannot
// print is silent; a PDF file that could not be written whole (a full disk)
// is removed and reported through the dialogs.
void printTopic(QWidget* parent, const TopicPane& pane, QPrinter& printer, Dialogs& dialogs, bool showPrintDialog);

} // namespace tavo
