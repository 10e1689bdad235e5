#pragma once

#include "help/help_file.h"

#include <QDialog>

#include <vector>

class QLabel;
class QMouseEvent;
class QToolButton;
class QLineEdit;
class QTextBrowser;
class QUrl;

namespace tavo {

// Qt's text layout chokes on a block of many millions of characters, so a
// longer line or paragraph of a topic is shown as several blocks of at most
// this many bytes.
inline constexpr std::size_t kHelpPieceLength = 8192;

// A help topic as rich text, its markup turned into headings, lists and
// preformatted lines; every character of the file is escaped. A link shows
// as its text. For pop-ups.
QString helpTopicHtml(const HelpTopic& topic);

// The same for the help window: a topic with sections starts with their
// contents, and links lead to the heading or topic they name ("#s2" for the
// third heading of the topic, "topic:1101" for another topic). A link to
// nothing in `file` shows as its text.
QString helpPageHtml(const HelpTopic& topic, const HelpFile& file);

// The help window: one full topic at a time, beside the program's windows,
// with a find field (Ctrl+F) under the text. It goes back and forward
// through the topics it showed (Alt+Left, Alt+Right, the mouse's side
// buttons, its two buttons) as a browser does.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // `file` holds `topic` and outlives the window's use of it.
    void showTopic(const HelpTopic& topic, const HelpFile& file);
    int shownContext() const { return m_context; }

    // The next occurrence of the find field's text after the cursor, from
    // the top once the end is reached; false when the topic lacks it.
    bool findNext();

    bool canGoBack() const { return !m_back.empty(); }
    bool canGoForward() const { return !m_forward.empty(); }
    void goBack();
    void goForward();

signals:
    // A link to another topic was followed.
    void topicLinkFollowed(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void followLink(const QUrl& link);
    void announceLink(const QUrl& link);
    void announceSelectedLink();
    void render(const HelpTopic& topic);
    void updateButtons();
    bool sideButton(Qt::MouseButton button);

    QTextBrowser* m_text;
    QLineEdit* m_find;
    QLabel* m_findStatus;
    QToolButton* m_backButton;
    QToolButton* m_forwardButton;
    const HelpFile* m_file = nullptr;
    int m_context = 0;
    std::vector<int> m_back;    // the contexts shown before, the last most recent
    std::vector<int> m_forward; // those gone back from, the last the next
};

} // namespace tavo
