#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// The command line is shared with Qt only as far as Qt documents it: its
// own options (-style, -platform, -reverse, ...) go to QApplication, every
// other word stays the program's, so that no list is ever taken for one of
// Qt's switches (after "--", or written as ./-reverse, a word is a list).
struct ProgramArguments {
    ProgramArguments(int argc, char** argv);

    QStringList arguments; // the program's words, in their order
    int qtArgc = 0;        // what QApplication is given: argv[0] and Qt's options
    char** qtArgv = nullptr;

    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

private:
    std::vector<QByteArray> m_qtWords;
    std::vector<char*> m_qtPointers;
};
