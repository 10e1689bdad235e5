/*
 * Divides the command line into the program's words and an argc/argv for QApplication, whose
 * pointers lead into byte arrays this object owns.
 */
#include "forms/program_arguments.h"

#include "shell/qt_options.h"

#include <QString>

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    const tavo::QtOptionSplit split = tavo::splitQtOptions(words);
    arguments = split.own;
    if (argc > 0)
        m_qtWords.emplace_back(argv[0]);
    for (const QString& word : split.qt)
        m_qtWords.push_back(word.toLocal8Bit());
    // Pointers are taken only once the last word is stored.
    for (QByteArray& word : m_qtWords)
        m_qtPointers.push_back(word.data());
    // Ends argv; qtArgc does not count it.
    m_qtPointers.push_back(nullptr);
    qtArgc = static_cast<int>(m_qtWords.size());
    qtArgv = m_qtPointers.data();
}
