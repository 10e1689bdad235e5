/*
 * Keeps the command line's choices and a one-time opening flag.
 */
#include "forms/program_start.h"

#include "shell/program_options.h"

namespace tavo {

void ProgramStart::take(const ProgramOptions& options)
{
    // Set, never cleared: a later take cannot undo it.
    if (options.noRegistry)
        m_noRegistry = true;
    m_commandLineList = options.listPath;
    m_listsNotOpened = options.listsNotOpened;
}

bool ProgramStart::takeOpeningDue()
{
    const bool due = m_openingDue;
    m_openingDue = false;
    return due;
}

} // namespace tavo
