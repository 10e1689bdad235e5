#include "view/topic_export.h"

#include "platform/dir_entry.h"
#include "platform/io_error.h"
#include "platform/replace_file.h"
#include "text/list_text_qstring.h"
#include "ui/dialogs.h"
#include "view/display_lines.h"
#include "view/save_target.h"
#include "view/topic_file_name.h"
#include "view/topic_pane.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

#include <memory>

namespace tavo {

namespace {

// What is wrong with a PDF file that printing should have written whole:
// empty when it is complete. A PDF ends in its trailer's "%%EOF"; one cut
// short (a full disk) does not. What is no regular file cannot be checked,
// and a file never created is a printer that could not print: silent.
QString printedFileFault(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    constexpr qint64 kTail = 1024;
    if (file.size() > kTail && !file.seek(file.size() - kTail))
        return file.errorString();
    if (!file.read(kTail).contains("%%EOF"))
        return QCoreApplication::translate("tavo::TopicExport",
            "it could not be written whole (is the disk full?), and was removed");
    return {};
}

} // namespace

std::string topicSaveBytes(const QTextDocument& document)
{
    std::string bytes;
    bytes.reserve(std::size_t(document.characterCount()) + std::size_t(document.blockCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin() && !continuesLine(block))
            bytes += "\r\n";
        bytes += toListText(block.text());
    }
    return bytes;
}

void copyWholeTopic(const TopicPane& pane)
{
    if (std::unique_ptr<QMimeData> data = pane.copiedTopic())
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void copySelection(const TopicPane& pane)
{
    if (std::unique_ptr<QMimeData> data = pane.copiedSelection())
        QGuiApplication::clipboard()->setMimeData(data.release());
}

void copySelectionOrTopic(const TopicPane& pane)
{
    if (pane.hasSelection())
        copySelection(pane);
    else
        copyWholeTopic(pane);
}

bool saveTopic(QWidget* parent, const TopicPane& pane, const QString& topicId, const QString& topicOffset, Dialogs& dialogs,
    const SaveProtection& protection)
{
    return !saveTopicIn(parent, pane, topicId, topicOffset, dialogs, QString(), protection).isEmpty();
}

QString saveTopicIn(QWidget* parent, const TopicPane& pane, const QString& topicId, const QString& topicOffset, Dialogs& dialogs,
    const QString& folder, const SaveProtection& protection)
{
    QString offered = fromListText(topicFileName(toListText(topicId), toListText(topicOffset)));
    // The code page leaves some bytes as C1 control characters, which a
    // file name should not carry either.
    for (QChar& c : offered)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar('_');
    if (!folder.isEmpty())
        offered = QDir(folder).filePath(offered);
    const QString chosen = dialogs.getSaveFileName(parent, QCoreApplication::translate("tavo::TopicExport", kSaveTopicCaption),
        QCoreApplication::translate("tavo::TopicExport", kSaveTopicFilters), offered);
    if (chosen.isEmpty())
        return {};
    // Lists are only ever read, against the user's own slip too.
    const SaveTarget target = saveTargetOf(chosen, protection);
    const QString caption = QApplication::applicationName();
    if (!target.refusal.isEmpty()) {
        dialogs.showMessage(parent, Dialogs::MessageKind::Error, caption, target.refusal);
        return {};
    }
    if (target.exists && QFileInfo(target.path).isFile()) {
        const QString question = target.throughLink
            ? QCoreApplication::translate("tavo::TopicExport", "\"%1\" leads to \"%2\"; replace \"%3\"?")
                  .arg(QFileInfo(chosen).fileName(), QDir::toNativeSeparators(target.path), QFileInfo(target.path).fileName())
            : QCoreApplication::translate("tavo::TopicExport", "\"%1\" already exists. Replace it?")
                  .arg(QDir::toNativeSeparators(target.path));
        if (!dialogs.askYesNo(parent, caption, question))
            return {};
    }
    try {
        replaceFile(QFile::encodeName(chosen).toStdString(), pane.savedBytes());
    } catch (const IoError& error) {
        dialogs.showMessage(parent, Dialogs::MessageKind::Error, QApplication::applicationName(),
            QString::fromLocal8Bit(error.what()));
        return {};
    }
    return chosen;
}

QString saveStartFolder(const std::string& remembered)
{
    if (!remembered.empty() && directoryExists(remembered))
        return QFile::decodeName(QByteArray::fromStdString(remembered));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

namespace {

// The paged document's pages, each clipped to itself. QTextDocument::print
// also draws the line that starts exactly where the next page starts,
// clipped away on the paper but not in a PDF's text layer, where a search
// would find it twice.
void printPages(QTextDocument& document, QPrinter& printer)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const QSizeF page = document.pageSize();
    const int pages = document.pageCount();
    const int first = printer.fromPage() > 0 ? std::max(printer.fromPage(), 1) : 1;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int number = first; number <= last; ++number) {
        if (number != first)
            printer.newPage();
        const QRectF view(0, (number - 1) * page.height(), page.width(), page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        // Short of the next page's first line by a fraction of a pixel.
        context.clip = view.adjusted(0, 0, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

void printTopic(QWidget* parent, const TopicPane& pane, QPrinter& printer, Dialogs& dialogs, bool showPrintDialog)
{
    try {
        if (showPrintDialog && !dialogs.runPrintDialog(parent, printer))
            return;
        // A copy laid out in the printer's own units as pages of its
        // printable area: printing an unpaged document would add margins
        // and page numbers. Long lines wrap at the page's width.
        std::unique_ptr<QTextDocument> document = pane.printedCopy();
        document->documentLayout()->setPaintDevice(&printer);
        document->setDocumentMargin(0);
        QTextOption option = document->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document->setDefaultTextOption(option);
        document->setPageSize(QSizeF(printer.width(), printer.height()));
        printer.setDocName(QString());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        printPages(*document, printer);
    } catch (...) {
        // A failing printer is not the user's concern here.
        return;
    }
    // But a file is: a broken one is not left behind as if printed.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QString fileName = printer.outputFileName();
    const QString fault = printedFileFault(fileName);
    if (fault.isEmpty())
        return;
    if (QFileInfo(fileName).isFile())
        QFile::remove(fileName);
    dialogs.showMessage(parent, Dialogs::MessageKind::Error, QApplication::applicationName(),
        QCoreApplication::translate("tavo::TopicExport", "Unable to print to \"%1\": %2 !").arg(fileName, fault));
}

} // namespace tavo
