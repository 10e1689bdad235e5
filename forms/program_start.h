#pragma once

#include <QByteArray>
#include <QStringList>

namespace tavo {

struct ProgramOptions;

// What the command line asks of this run and whether the start-up list is
// still to open: it opens once, after the main window is first shown.
class ProgramStart {
public:
    void take(const ProgramOptions& options);

    // The settings are not stored at exit.
    bool noRegistry() const { return m_noRegistry; }
    // Absolute; empty: the start-up list opens.
    const QByteArray& commandLineList() const { return m_commandLineList; }
    // Named after it on the command line.
    const QStringList& listsNotOpened() const { return m_listsNotOpened; }
    // True once: at the first showing.
    bool takeOpeningDue();

private:
    bool m_noRegistry = false;
    QByteArray m_commandLineList;
    QStringList m_listsNotOpened;
    bool m_openingDue = true;
};

} // namespace tavo
