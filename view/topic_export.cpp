#include "view/topic_export.h"

#include "platform/io_error.h"
#include "platform/replace_file.h"
#include "text/windows1252_qstring.h"
#include "ui/dialogs.h"
#include "view/display_lines.h"
#include "view/pane_links.h"
#include "view/topic_file_name.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <memory>

namespace tavo {

namespace {

// Built from the raw selection rather than the pane's own copy, whose plain
// text turns no-break spaces (byte 0xA0 of the list) into blanks.
void copyToClipboard(const QTextCursor& selection)
{
    if (!selection.hasSelection())
        return;
    const QString text = selectedLines(selection);
    auto data = std::make_unique<QMimeData>();
    if (selectionHasLinks(selection)) {
        std::unique_ptr<QTextDocument> plain(selection.document()->clone());
        removeLinks(*plain);
        QTextCursor same(plain.get());
        same.setPosition(selection.anchor());
        same.setPosition(selection.position(), QTextCursor::KeepAnchor);
        data->setHtml(QTextDocumentFragment(same).toHtml());
    } else {
        data->setHtml(QTextDocumentFragment(selection).toHtml());
    }
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace

std::string topicSaveBytes(const QTextDocument& document)
{
    std::string bytes;
    bytes.reserve(std::size_t(document.characterCount()) + std::size_t(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !continuesLine(block))
            bytes += "\r\n";
        bytes += toWindows1252(block.text());
    }
    return bytes;
}

void copyWholeTopic(QTextEdit& pane)
{
    // A cursor of its own: the pane's selection is never touched, so nothing
    // repaints and the view does not scroll to the caret.
    QTextCursor all(pane.document());
    all.select(QTextCursor::Document);
    copyToClipboard(all);
}

void copySelection(QTextEdit& pane)
{
    copyToClipboard(pane.textCursor());
}

void copySelectionOrTopic(QTextEdit& pane)
{
    if (pane.textCursor().hasSelection())
        copySelection(pane);
    else
        copyWholeTopic(pane);
}

bool saveTopic(QWidget* parent, const QTextEdit& pane, const QString& topicId, const QString& topicOffset,
    Dialogs& dialogs)
{
    const QString offered = fromWindows1252(topicFileName(toWindows1252(topicId), toWindows1252(topicOffset)));
    const QString chosen = dialogs.getSaveFileName(parent, kSaveTopicCaption, kSaveTopicFilters, offered);
    if (chosen.isEmpty())
        return false;
    try {
        replaceFile(QFile::encodeName(chosen).toStdString(), topicSaveBytes(*pane.document()));
    } catch (const IoError& error) {
        dialogs.showMessage(parent, Dialogs::MessageKind::Error, QApplication::applicationName(),
            QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

void printTopic(QWidget* parent, const QTextEdit& pane, QPrinter& printer, Dialogs& dialogs, bool showPrintDialog)
{
    try {
        if (showPrintDialog && !dialogs.runPrintDialog(parent, printer))
            return;
        // A copy laid out in the printer's own units as pages of its
        // printable area: printing an unpaged document would add margins
        // and page numbers. Long lines wrap at the page's width.
        std::unique_ptr<QTextDocument> document(pane.document()->clone());
        removeLinks(*document);
        document->documentLayout()->setPaintDevice(&printer);
        document->setDocumentMargin(0);
        QTextOption option = document->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
        document->setPageSize(QSizeF(printer.width(), printer.height()));
        printer.setDocName(QString());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        document->print(&printer);
    } catch (...) {
        // A failing printer is not the user's concern here.
    }
}

} // namespace tavo
