#pragma once

#include "help/help_file.h"

#include <QDialog>

class QLabel;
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
// with a find field (Ctrl+F) under the text.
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

signals:
    // A link to another topic was followed.
    void topicLinkFollowed(int context);

private:
    void followLink(const QUrl& link);

    QTextBrowser* m_text;
    QLineEdit* m_find;
    QLabel* m_findStatus;
    int m_context = 0;
};

} // namespace tavo
