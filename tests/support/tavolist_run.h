#pragma once

// Running the command-line tool as a process, as a user would from a shell.
// The test's CMake target defines TAVOLIST_PATH, the tool's file.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace support {

struct TavolistRun {
    int code = -1; // -1: it did not finish normally
    QByteArray out;
    QByteArray err;
};

inline TavolistRun runTavolist(const QString& workingFolder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(TAVOLIST_PATH), arguments);
    TavolistRun result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        qWarning("tavolist %s did not finish normally", qPrintable(arguments.join(' ')));
        return result;
    }
    result.code = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace support
