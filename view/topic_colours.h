#pragma once

#include <QColor>

class QPalette;

namespace tavo {

// The colours a formatted topic is drawn in, taken from the pane's palette:
// every one reads at 4.5:1 at least on the pane's base colour, light theme
// or dark, and a field label never looks like a link.
struct TopicColours {
    QColor title; // the first line, bold
    QColor label; // a field label, underlined
    QColor link;  // a link, underlined
};

TopicColours topicColours(const QPalette& palette);

} // namespace tavo
