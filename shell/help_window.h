#pragma once

#include "shell/help_file.h"

#include <QDialog>

class QTextBrowser;

namespace tavo {

// A help topic as rich text, its markup turned into headings, lists and
// preformatted lines; every character of the file is escaped.
QString helpTopicHtml(const HelpTopic& topic);

// The help window: one full topic at a time, beside the program's windows.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(const HelpTopic& topic);
    int shownContext() const { return m_context; }

private:
    QTextBrowser* m_text;
    int m_context = 0;
};

} // namespace tavo
