/*
 * Decodes each argument after argv[0] from the local encoding; with argc 0, qtArgc stays 0.
 */
#include "forms/program_arguments.h"

#include <QString>

ProgramArguments::ProgramArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qtArgc = argc > 0 ? 1 : 0;
}
