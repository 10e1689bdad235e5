#include "forms/program_entry.h"

#include "forms/application_windows.h"
#include "forms/main_window.h"
#include "forms/program_arguments.h"
#include "shell/program_options.h"
#include "ui/dialogs.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int runViewer(int argc, char** argv, const std::function<void(TMainForm&)>& shown)
{
    ProgramArguments program(argc, argv);
    const tavo::ProgramOptions options = tavo::parseProgramOptions(program.arguments, QFile::encodeName(QDir::currentPath()));
    using Outcome = tavo::ProgramOptions::Outcome;
    // Without a terminal nobody reads standard error: the window says it
    // (error 10) and the viewer starts with what it understood.
    if (options.outcome != Outcome::Run && (options.outcome != Outcome::UsageError || tavo::startedFromTerminal())) {
        std::FILE* out = options.outcome == Outcome::UsageError ? stderr : stdout;
        std::fputs(options.text.toLocal8Bit().constData(), out);
        std::fflush(out);
        return options.exitCode();
    }

    QApplication app(program.qtArgc, program.qtArgv);
    QApplication::setApplicationName("TAVO Viewer");
    QApplication::setOrganizationName("Merrowin");
    // The desktop entry's name, so that the desktop finds the windows' entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.merrowin.TavoViewer"));
    tavo::installTranslations(app, tavo::translationsFolderFor(QCoreApplication::applicationDirPath()));

    tavo::QtDialogs dialogs;
    ApplicationWindows windows(program.arguments, dialogs, ApplicationWindows::DialogsMade::WhenFirstAsked);
    windows.MainForm->show();
    if (shown)
        shown(*windows.MainForm);
    return app.exec();
}
