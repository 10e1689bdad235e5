#pragma once

#include <QString>
#include <QStringList>

namespace tavo {

// Qt's own command-line options, those its documentation names
// (QGuiApplication's and QApplication's: -style, -platform, -reverse, ...),
// are Qt's; every other word is the viewer's. Qt takes each with one dash or
// two; -style, -stylesheet and -qmljsdebugger also as -name=value.
struct QtOptionSplit {
    QStringList qt;  // for QApplication, in their order, values included
    QStringList own; // for the viewer's parser, in their order
};

// After "--" every word is the viewer's, "--" too, so that its parser takes
// them as lists; a word that does not start with '-' (./-reverse) is never
// Qt's.
QtOptionSplit splitQtOptions(const QStringList& words);

// The section of --help-all that lists Qt's options.
QString qtOptionsHelp();

} // namespace tavo
