/*
 * Renders help topics as HTML and shows them in a dialog with links, a back and forward history
 * and a text search. PageWriter turns the markup of a body into HTML one line at a time, for the
 * window with links and a contents list, or for a pop-up without them. The window keeps a pointer
 * to the help file and the context number of the topic shown; showTopic, goBack and goForward
 * adjust the history and then call render. A link to another topic is only emitted as a signal,
 * and whoever receives it calls showTopic.
 */
#include "help/help_window.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace tavo {

namespace {

// Kept untranslated: it is the lookup key for helpTitle, and render compares topic titles with it.
constexpr char kHelpTitle[] = QT_TRANSLATE_NOOP("tavo::HelpWindow", "TAVO Viewer Help");

QString helpTitle()
{
    return QCoreApplication::translate("tavo::HelpWindow", kHelpTitle);
}

QString escaped(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

// Where a piece of at most `limit` bytes of `text` may end: not inside a
// UTF-8 character.
std::size_t pieceEnd(std::string_view text, std::size_t limit)
{
    // For non-empty text and a limit of at least 1 the result is at least 1, which the loop in
    // PageWriter::text needs to move forward.
    if (text.size() <= limit)
        return text.size();
    std::size_t end = limit;
    while (end > 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// Builds one page and is then thrown away. It holds references and views into the topic and the
// file, so both must stay unchanged while html() runs. At most one block is open at a time,
// tracked in m_open, and m_length counts the text bytes written to its current piece, without tags
// or escapes.
class PageWriter {
public:
    // `file` null: links show as their text and there are no contents.
    PageWriter(const HelpTopic& topic, const HelpFile* file)
        : m_topic(topic)
        , m_file(file)
    {
        if (m_file)
            m_headings = helpHeadings(topic.body);
    }

    QString html()
    {
        m_html = "<h2>" + escaped(m_topic.title) + "</h2>\n";
        // A single heading needs no list. Without a file m_headings is empty, so a pop-up gets
        // none either.
        if (m_headings.size() > 1) {
            m_html += "<h3>" + QCoreApplication::translate("tavo::HelpWindow", "Contents").toHtmlEscaped() + "</h3>\n<ul>\n";
            for (std::size_t i = 0; i < m_headings.size(); ++i)
                m_html += "<li><a href=\"#s" + QString::number(i) + "\">" + escaped(m_headings[i]) + "</a></li>\n";
            m_html += "</ul>\n";
        }
        std::string_view body = m_topic.body;
        // Counts headings in the order helpHeadings found them. Both test for "== " at the start
        // of a line of the same body, so anchor "s2" here is the third entry of m_headings; a
        // change to one test has to be made in the other.
        std::size_t heading = 0;
        while (!body.empty()) {
            const std::size_t end = std::min(body.find('\n'), body.size());
            const std::string_view line = body.substr(0, end);
            body.remove_prefix(std::min(end + 1, body.size()));

            if (line.empty()) {
                close();
            } else if (line.starts_with("== ")) {
                close();
                if (m_file)
                    m_html += "<h3><a name=\"s" + QString::number(heading++) + "\">" + escaped(line.substr(3)) + "</a></h3>\n";
                else
                    m_html += "<h3>" + escaped(line.substr(3)) + "</h3>\n";
            } else if (line.starts_with("- ")) {
                // A "- " line inside an open list only starts a new item; otherwise it closes what
                // was open and begins a list.
                if (m_open == Block::List)
                    reopen();
                else
                    enter(Block::List);
                inline_(line.substr(2));
            } else if (line.starts_with("  ")) {
                // enter returns false when the block was already open, which means this is a
                // further line and needs a separator: a line break here, a blank in a paragraph.
                // The test for two blanks comes before the one for list items, so such a line ends
                // a list.
                if (!enter(Block::Pre))
                    m_html += '\n';
                text(line.substr(2));
            } else if (m_open == Block::List && line.starts_with(' ')) {
                // A list item that goes on over more lines.
                space();
                inline_(line.substr(1));
            } else {
                if (!enter(Block::Paragraph))
                    space();
                inline_(line);
            }
        }
        // The last block has no empty line after it to close it.
        close();
        return m_html;
    }

private:
    // The values index the tables of tags in close, enter and breakBlock; a new kind needs an
    // entry at the same place in each.
    enum class Block { None, Paragraph, List, Pre };

    void close()
    {
        static const char* const ends[] = { "", "</p>\n", "</li>\n</ul>\n", "</pre>\n" };
        // With no block open this adds the empty string, so close can be called at any time.
        m_html += ends[int(m_open)];
        m_open = Block::None;
        m_length = 0;
    }
    // Opens `block` unless it is open; false when it was.
    bool enter(Block block)
    {
        if (m_open == block)
            return false;
        close();
        static const char* const starts[] = { "", "<p>", "<ul>\n<li>", "<pre>" };
        m_html += starts[int(block)];
        m_open = block;
        return true;
    }
    // A new list item.
    void reopen()
    {
        m_html += "</li>\n<li>";
        m_length = 0;
    }
    // Ends the open block and goes on in a block of the same kind that
    // continues it, flush with it.
    void breakBlock()
    {
        // Preformatted text stays in the same element and gets only a line break; a paragraph or
        // list item is ended and a new one begun.
        static const char* const breaks[] = { "", "</p>\n<p style=\"margin-top:0\">", "</li>\n<li>", "\n" };
        m_html += breaks[int(m_open)];
        m_length = 0;
    }

    // Between the lines of a paragraph or list item.
    void space()
    {
        if (m_length >= kHelpPieceLength)
            breakBlock();
        m_html += ' ';
        ++m_length;
    }

    // Text of the open block, in pieces.
    void text(std::string_view run)
    {
        while (!run.empty()) {
            // A link may have taken m_length past the limit. Breaking first brings it back to 0,
            // so the subtraction below cannot wrap around and leaves room for at least one byte.
            if (m_length >= kHelpPieceLength)
                breakBlock();
            // If 10 bytes are left in the piece, an ASCII run of 25 bytes gives 10, a break and
            // then the other 15, provided a piece holds that many.
            const std::size_t end = pieceEnd(run, kHelpPieceLength - m_length);
            m_html += escaped(run.substr(0, end));
            m_length += end;
            run.remove_prefix(end);
        }
    }

    // A line's text with its links.
    void inline_(std::string_view line)
    {
        std::size_t at = 0;
        // The text between the links is written from `at`, the end of the previous link, so a "[["
        // that helpLinks did not accept comes out as typed.
        for (const HelpLink& link : helpLinks(line)) {
            text(line.substr(at, link.begin - at));
            const QString href = m_file ? target(link.target) : QString();
            // No file, or a name that is neither a heading here nor a topic title: the reader sees
            // the link's text without the brackets.
            if (href.isEmpty()) {
                text(link.text);
            } else {
                if (m_length >= kHelpPieceLength)
                    breakBlock();
                // A link is written whole, so a piece can run over the limit by part of its text.
                // The href consists of a fixed prefix and a number and needs no escaping.
                m_html += "<a href=\"" + href + "\">" + escaped(link.text) + "</a>";
                m_length += link.text.size();
            }
            at = link.end;
        }
        text(line.substr(at));
    }

    // Headings of this topic win over topic titles, and the first of equal names is taken. Gives
    // "#s2" for the third heading, "topic:1103" for a topic, or an empty string for neither. Call
    // it only when m_file is set.
    QString target(std::string_view name) const
    {
        for (std::size_t i = 0; i < m_headings.size(); ++i)
            if (m_headings[i] == name)
                return "#s" + QString::number(i);
        if (const HelpTopic* topic = m_file->findTitle(name))
            return "topic:" + QString::number(topic->context);
        return {};
    }

    const HelpTopic& m_topic;
    const HelpFile* m_file;
    std::vector<std::string_view> m_headings;
    QString m_html;
    Block m_open = Block::None;
    std::size_t m_length = 0; // bytes of the open block's current piece
};

} // namespace

QString helpTopicHtml(const HelpTopic& topic)
{
    return PageWriter(topic, nullptr).html();
}

QString helpPageHtml(const HelpTopic& topic, const HelpFile& file)
{
    return PageWriter(topic, &file).html();
}

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
    , m_text(new QTextBrowser(this))
    , m_find(new QLineEdit(this))
    , m_findStatus(new QLabel(this))
    , m_backButton(new QToolButton(this))
    , m_forwardButton(new QToolButton(this))
{
    setObjectName("HelpWindow");
    setWindowTitle(helpTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    // Closing the main window ends the program, help open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_text->setObjectName("HelpText");
    m_text->setAccessibleName(QCoreApplication::translate("tavo::HelpWindow", "Help text"));
    // The browser must not try to load "topic:" addresses itself; clicks still arrive through
    // anchorClicked, and followLink decides what to do.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // Tab onto a link: a screen reader hears its text and where it leads.
    // (Tab selects the link's text and Qt tells nothing else: the text
    // browser is watched for the key's release.)
    m_text->installEventFilter(this);

    m_find->setObjectName("HelpFindEdit");
    m_find->setPlaceholderText(QCoreApplication::translate("tavo::HelpWindow", "Find in this topic"));
    m_find->setClearButtonEnabled(true);
    m_findStatus->setObjectName("HelpFindStatus");
    m_findStatus->setAccessibleName(QCoreApplication::translate("tavo::HelpWindow", "Find result"));
    auto* findLabel = new QLabel(QCoreApplication::translate("tavo::HelpWindow", "F&ind:"), this);
    findLabel->setBuddy(m_find);
    auto* findNextButton = new QPushButton(QCoreApplication::translate("tavo::HelpWindow", "Find &next"), this);
    findNextButton->setObjectName("HelpFindNextButton");
    // Push buttons in a dialog are auto-default, so Enter in the find field could press one in
    // addition to emitting returnPressed. The Close button is switched off below for the same
    // reason.
    findNextButton->setAutoDefault(false);
    connect(m_find, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(findNextButton, &QPushButton::clicked, this, &HelpWindow::findNext);
    // A "Not found" belongs to the old search text and goes as soon as the user edits it.
    connect(m_find, &QLineEdit::textEdited, m_findStatus, &QLabel::clear);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });
    auto* findAgainKey = new QShortcut(QKeySequence::FindNext, this);
    connect(findAgainKey, &QShortcut::activated, this, &HelpWindow::findNext);

    // Back and forward, as in a browser.
    const auto history = [this](QToolButton* button, const char* name, const char* text, QStyle::StandardPixmap icon,
                             QKeySequence::StandardKey key, void (HelpWindow::*go)()) {
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon));
        const QString said = QCoreApplication::translate("tavo::HelpWindow", text);
        // A key sequence made from a standard key holds just the platform's first binding for it,
        // so the tool tip names the very keys the shortcut reacts to.
        const QKeySequence keys(key);
        button->setToolTip(said + " (" + keys.toString(QKeySequence::NativeText) + ")");
        button->setAccessibleName(said);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, go);
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, go);
    };
    history(m_backButton, "HelpBackButton", QT_TRANSLATE_NOOP("tavo::HelpWindow", "Back"), QStyle::SP_ArrowBack,
        QKeySequence::Back, &HelpWindow::goBack);
    history(m_forwardButton, "HelpForwardButton", QT_TRANSLATE_NOOP("tavo::HelpWindow", "Forward"), QStyle::SP_ArrowForward,
        QKeySequence::Forward, &HelpWindow::goForward);
    // Mouse presses over the text go to the viewport and not to the browser widget, so the side
    // buttons need a filter there as well.
    m_text->viewport()->installEventFilter(this);
    updateButtons();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    buttons->setAccessibleName(buttons->button(QDialogButtonBox::Close)->text().remove('&'));
    // Close only hides the window; the page and the history are still there when it is shown
    // again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_backButton);
    bottom->addWidget(m_forwardButton);
    bottom->addWidget(findLabel);
    bottom->addWidget(m_find, 1);
    bottom->addWidget(findNextButton);
    bottom->addWidget(m_findStatus);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(bottom);
    resize(620, 520);
}

// Keeps the address of `file`, which has to stay valid as long as the window may use it. Showing
// the topic that is already on screen leaves the history alone.
void HelpWindow::showTopic(const HelpTopic& topic, const HelpFile& file)
{
    // The history holds bare context numbers, which mean nothing in another file.
    if (m_file != &file) {
        m_back.clear();
        m_forward.clear();
    } else if (topic.context != m_context) {
        // A new way from here: what was ahead is dropped, as in a browser.
        m_back.push_back(m_context);
        m_forward.clear();
    }
    m_file = &file;
    render(topic);
    show();
    raise();
    activateWindow();
}

// Expects m_file to be set. It leaves the history alone, so callers must update the lists first:
// m_context is overwritten here, and updateButtons at the end has to see the final state.
void HelpWindow::render(const HelpTopic& topic)
{
    m_context = topic.context;
    m_text->setHtml(helpPageHtml(topic, *m_file));
    m_findStatus->clear();
    // The contents topic carries the window's own name; it is not said twice.
    const QString title = QString::fromUtf8(topic.title.data(), qsizetype(topic.title.size()));
    setWindowTitle(title == kHelpTitle ? title : title + " - " + helpTitle());
    updateButtons();
}

// With 1000 and 1101 behind and 1103 on screen, this shows 1101, leaves 1000 behind and puts 1103
// ahead. If the topic cannot be found nothing changes. The old context must be pushed before
// render replaces it.
void HelpWindow::goBack()
{
    const HelpTopic* topic = m_back.empty() || !m_file ? nullptr : m_file->find(m_back.back());
    if (!topic)
        return;
    m_back.pop_back();
    m_forward.push_back(m_context);
    render(*topic);
}

// The mirror of goBack: the current topic goes behind, the last one ahead is shown.
void HelpWindow::goForward()
{
    const HelpTopic* topic = m_forward.empty() || !m_file ? nullptr : m_file->find(m_forward.back());
    if (!topic)
        return;
    m_forward.pop_back();
    m_back.push_back(m_context);
    render(*topic);
}

void HelpWindow::announceLink(const QUrl& link)
{
    QString where;
    if (link.scheme() == "topic" && m_file) {
        if (const HelpTopic* topic = m_file->find(link.path().toInt()))
            where = QString::fromUtf8(topic->title.data(), qsizetype(topic->title.size()));
    } else if (link.hasFragment()) {
        where = QCoreApplication::translate("tavo::HelpWindow", "a section of this topic");
    }
    const QString text = m_text->textCursor().selectedText();
    // The two-argument arg fills both places in one pass, so a "%2" within the link's text is left
    // as it is. No link or no selected text gives an empty description, which clears the last one.
    const QString said = link.isEmpty() || text.isEmpty()
        ? QString()
        : QCoreApplication::translate("tavo::HelpWindow", "Link %1, to %2").arg(text, where);
    // Setting the same text again would send another event for nothing new.
    if (m_text->accessibleDescription() == said)
        return;
    m_text->setAccessibleDescription(said);
    QAccessibleEvent event(m_text, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void HelpWindow::updateButtons()
{
    m_backButton->setEnabled(canGoBack());
    m_forwardButton->setEnabled(canGoForward());
}

// True for both side buttons even when there is nowhere to go, so the press counts as handled and
// is not passed on.
bool HelpWindow::sideButton(Qt::MouseButton button)
{
    if (button == Qt::BackButton)
        goBack();
    else if (button == Qt::ForwardButton)
        goForward();
    else
        return false;
    return true;
}

void HelpWindow::announceSelectedLink()
{
    const QTextCursor selected = m_text->textCursor();
    QTextCursor inside(m_text->document());
    // A cursor's charFormat is that of the character before it. At the start of the selection that
    // would be the text ahead of the link, so the cursor goes one further, but not past the end.
    inside.setPosition(std::min(selected.selectionStart() + 1, selected.selectionEnd()));
    announceLink(selected.hasSelection() ? QUrl(inside.charFormat().anchorHref()) : QUrl());
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // By the release the browser has dealt with the Tab press and moved its selection. The event
    // is not consumed and goes on as usual.
    if (watched == m_text && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            announceSelectedLink();
    }
    if (event->type() == QEvent::MouseButtonPress && sideButton(static_cast<QMouseEvent*>(event)->button()))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Catches the side buttons for presses that reach the dialog itself, outside the text.
void HelpWindow::mousePressEvent(QMouseEvent* event)
{
    if (sideButton(event->button()))
        event->accept();
    else
        QDialog::mousePressEvent(event);
}

// Searches on from the text cursor and selects the hit, so repeated calls step through the topic.
// A sole match that is already selected is found again by the second search and still gives true.
bool HelpWindow::findNext()
{
    const QString wanted = m_find->text();
    m_findStatus->clear();
    if (wanted.isEmpty())
        return false;
    if (m_text->find(wanted))
        return true;
    // Once more from the top, as far as the old position.
    const QTextCursor kept = m_text->textCursor();
    m_text->moveCursor(QTextCursor::Start);
    if (m_text->find(wanted))
        return true;
    // The move to the start dropped the reader's position and selection; a failed search puts them
    // back.
    m_text->setTextCursor(kept);
    m_findStatus->setText(QCoreApplication::translate("tavo::HelpWindow", "Not found"));
    return false;
}

// "topic:1103" has the path "1103", which is emitted as a number; a path that is no number is
// ignored. A link within the page only scrolls and leaves no entry in the history.
void HelpWindow::followLink(const QUrl& link)
{
    if (link.scheme() == "topic") {
        bool ok = false;
        const int context = link.path().toInt(&ok);
        if (ok)
            emit topicLinkFollowed(context);
    } else if (link.hasFragment()) {
        m_text->scrollToAnchor(link.fragment());
    }
}

} // namespace tavo
