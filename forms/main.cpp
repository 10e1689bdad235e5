/*
 * Hands the arguments to runViewer(), whose result becomes the exit status.
 */
#include "forms/program_entry.h"

int main(int argc, char** argv)
{
    return runViewer(argc, argv);
}
