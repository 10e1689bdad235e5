#pragma once

#include <QStringList>

// The command line belongs to the program alone: QApplication would take
// its own switches (-reverse, -style, -platform, ...) out of argv and act on
// them, so argv is copied before QApplication exists, and Qt is given only
// the program's path. Qt's settings are still reachable through its
// environment variables (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE, ...).
struct ProgramArguments {
    ProgramArguments(int argc, char** argv);

    QStringList arguments; // every argument after the program's path, as given
    int qtArgc = 0;        // what QApplication is given: argv[0] only
};
