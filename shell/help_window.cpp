/*
 * Renders a topic's light markup as HTML and shows it in a reusable, non-modal window. The
 * renderer goes through the body once, keeping at most one block open, and a line of another kind
 * closes that block before starting its own. Showing a topic replaces the previous content and
 * brings the window to the front.
 */
#include "shell/help_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavo {

namespace {

QString escaped(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

} // namespace

QString helpTopicHtml(const HelpTopic& topic)
{
    QString html = "<h2>" + escaped(topic.title) + "</h2>\n";
    enum class Block { None, Paragraph, List, Pre } open = Block::None;
    auto close = [&] {
        // Indexed by the enum's value, so the order must match that of Block.
        static const char* const ends[] = { "", "</p>\n", "</ul>\n", "</pre>\n" };
        html += ends[int(open)];
        open = Block::None;
    };
    auto enter = [&](Block block, const char* start) {
        // False means the block was already open and nothing was written; paragraph and
        // preformatted lines then add their own joiner, a space or a newline.
        if (open == block)
            return false;
        close();
        html += start;
        open = block;
        return true;
    };

    std::string_view body = topic.body;
    // An open block keeps the loop going for one more pass after the text runs out, so its end tag
    // is written.
    while (!body.empty() || open != Block::None) {
        if (body.empty()) {
            close();
            break;
        }
        const std::size_t end = std::min(body.find('\n'), body.size());
        const std::string_view line = body.substr(0, end);
        // A last line without a newline makes end + 1 larger than what is left, hence the limit.
        body.remove_prefix(std::min(end + 1, body.size()));

        if (line.empty()) {
            close();
        } else if (line.starts_with("== ")) {
            close();
            html += "<h3>" + escaped(line.substr(3)) + "</h3>\n";
        } else if (line.starts_with("- ")) {
            enter(Block::List, "<ul>\n");
            html += "<li>" + escaped(line.substr(2)) + "</li>\n";
        } else if (line.starts_with("  ")) {
            // Tested before the list continuation, so two leading spaces end a list and only a
            // single one continues its item.
            if (!enter(Block::Pre, "<pre>"))
                html += '\n';
            html += escaped(line.substr(2));
        } else if (open == Block::List && line.starts_with(' ')) {
            // A list item that goes on over more lines.
            html.chop(int(std::string_view("</li>\n").size()));
            // The item's end tag was just cut off and is written again after the added text: "-
            // one" then " two" gives "<li>one two</li>".
            html += ' ' + escaped(line.substr(1)) + "</li>\n";
        } else {
            if (!enter(Block::Paragraph, "<p>"))
                html += ' ';
            html += escaped(line);
        }
    }
    return html;
}

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
    , m_text(new QTextBrowser(this))
{
    setObjectName("HelpWindow");
    setWindowTitle(QCoreApplication::translate("tavo::HelpWindow", "TAVO Viewer Help"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    // Closing the main window ends the program, help open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_text->setObjectName("HelpText");
    // A clicked link must not make the browser leave the topic.
    m_text->setOpenLinks(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close only hides the window, so the same object can show another topic later.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(620, 520);
}

void HelpWindow::showTopic(const HelpTopic& topic)
{
    m_context = topic.context;
    m_text->setHtml(helpTopicHtml(topic));
    setWindowTitle(QCoreApplication::translate("tavo::HelpWindow", "TAVO Viewer Help - %1").arg(QString::fromStdString(topic.title)));
    show();
    raise();
    activateWindow();
}

} // namespace tavo
