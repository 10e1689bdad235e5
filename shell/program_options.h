#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavo {

// The viewer's command line, `tavoviewer [options] [LIST]`, read with
// QCommandLineParser after the old spellings are brought to its form.
struct ProgramOptions {
    enum class Outcome {
        Run,        // start the viewer
        Help,       // print `text` to standard output, exit 0
        Version,    // likewise
        UsageError, // print `text` to standard error, exit 2
    };
    Outcome outcome = Outcome::Run;
    QString text;

    bool noIndex = false;
    bool noRegistry = false;
    // An option the viewer does not know. Started without a terminal, the
    // viewer shows error 10 and starts with what came before it.
    bool unknownSwitch = false;
    // LIST made absolute, as bytes of the file system; empty without one.
    QByteArray listPath;
    // The lists named after the first, as given: only one opens. Started
    // without a terminal, the window says which were not opened.
    QStringList listsNotOpened;

    int exitCode() const { return outcome == Outcome::UsageError ? 2 : 0; }
};

// `arguments` excludes the program's own path; a relative LIST is taken
// against `workingDirectory`.
ProgramOptions parseProgramOptions(const QStringList& arguments, const QByteArray& workingDirectory);

// Whether any of the standard streams is a terminal: someone can read what
// goes to standard error.
bool startedFromTerminal();

} // namespace tavo
