/*
 * Turns the command line into a ProgramOptions value: what to do, what to print, and which
 * settings and list to use. The words are first normalised as bytes, then parsed, and the result
 * is checked step by step. The first problem found fixes the outcome and its text; later checks
 * leave both alone. After a usage error the remaining fields are still filled in, because a viewer
 * started without a terminal carries on with them. Nothing is printed and the program is not ended
 * here.
 */
#include "shell/program_options.h"

#include "platform/dir_entry.h"
#include "shell/about_info.h"
#include "shell/command_line.h"
#include "shell/qt_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace tavo {

namespace {

const QString kProgram = QStringLiteral("tavoviewer");

// Keeps the option objects beside the parser they are added to, so that isSet() can be asked with
// the object instead of a spelled name.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help { { "h", "help" }, QCoreApplication::translate("tavo::ProgramOptions", "Show this help and exit.") };
    QCommandLineOption helpAll { "help-all",
        QCoreApplication::translate("tavo::ProgramOptions", "Show this help with Qt's own options and exit.") };
    QCommandLineOption version { { "v", "version" },
        QCoreApplication::translate("tavo::ProgramOptions", "Show the version and exit.") };
    QCommandLineOption noIndex {
        { "noindex", "no-index" },
        QCoreApplication::translate("tavo::ProgramOptions",
            "Write no index files; stored as the setting \"Don't create/update indexfiles\". Also -NOINDEX or /NOINDEX, in any case.")
    };
    QCommandLineOption noRegistry { { "noregistry", "no-registry" },
        QCoreApplication::translate("tavo::ProgramOptions",
            "Leave the settings untouched at exit. Also -NOREGISTRY or /NOREGISTRY, in any case.") };

    Parser()
    {
        // "-noindex" as well as "--noindex", as the viewer always took them.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QCoreApplication::translate("tavo::ProgramOptions", "TAVO Viewer: a viewer for the interrupt list files (*.LST)."));
        parser.addOption(help);
        parser.addOption(helpAll);
        parser.addOption(version);
        parser.addOption(noIndex);
        parser.addOption(noRegistry);
        parser.addPositionalArgument("LIST",
            QCoreApplication::translate("tavo::ProgramOptions", "The list file to open instead of the start-up list."), "[LIST]");
    }

    // QCommandLineParser skips the first word as the program's name, and the caller's words come
    // without it, so one is put in front.
    bool parse(const QStringList& words) { return parser.parse(QStringList(kProgram) + words); }
};

QString versionText()
{
    AboutLabels labels;
    ReadVersionInfo(programVersionResource(), labels);
    QString text = "tavoviewer (TAVO Viewer) " + QString::fromStdString(labels.version) + '\n';
    if (!labels.copyright.empty())
        text += QString::fromStdString(labels.copyright) + '\n';
    return text;
}

QString usageError(const QString& what)
{
    return kProgram + ": " + what + '\n'
        + QCoreApplication::translate("tavo::ProgramOptions", "Try '%1 --help' for more information.").arg(kProgram) + '\n';
}

// QCommandLineParser's usage line names the program through the
// application object, which does not exist yet when --help is answered.
QString helpText(const QCommandLineParser& parser)
{
    // Replaces the first line, the usage line, and keeps the rest from its line break on.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf('\n');
    return QCoreApplication::translate("tavo::ProgramOptions", "Usage: %1 [options] [LIST]").arg(kProgram) + text.mid(end);
}

} // namespace

ProgramOptions parseProgramOptions(const QStringList& arguments, const QByteArray& workingDirectory)
{
    std::vector<std::string> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument).toStdString());
    // An absolute path and an old switch such as /NOINDEX both begin with '/', so the callback
    // lets the normalising ask whether a word names something on the disk.
    const CommandLineWords normalised = normaliseCommandLine(bytes,
        [](const std::string& word) { return fileExists(word) || directoryExists(word); });
    QStringList words;
    for (const std::string& word : normalised.words)
        words << QFile::decodeName(QByteArray::fromStdString(word));

    ProgramOptions options;
    // On the heap so that the error branch can replace it with a fresh parser for each shorter
    // attempt.
    auto parser = std::make_unique<Parser>();
    if (!parser->parse(words)) {
        options.outcome = ProgramOptions::Outcome::UsageError;
        options.text = usageError(parser->parser.errorText());
        options.unknownSwitch = true;
        // What came before the first word the parser refuses still counts.
        for (qsizetype n = words.size() - 1; n >= 0; --n) {
            // Drops words from the end until the rest parses. With "--noindex --bad A.LST", two
            // words still fail and one succeeds: noIndex is set and no list is named. The empty
            // list parses, so the loop ends with a usable parser.
            parser = std::make_unique<Parser>();
            if (parser->parse(words.first(n)))
                break;
        }
    } else if (normalised.unknownSwitch) {
        options.outcome = ProgramOptions::Outcome::UsageError;
        options.text = usageError(QCoreApplication::translate("tavo::ProgramOptions", "Unknown option '%1'.")
                                      .arg(QFile::decodeName(QByteArray::fromStdString(normalised.unknownWord))));
        options.unknownSwitch = true;
    }

    // Bound only now, as the loop above may have replaced the parser.
    Parser& p = *parser;
    // Answered only without a usage error: "--help --bad" reports the bad option. Of several such
    // requests, --help comes before --help-all, and that before --version.
    if (options.outcome == ProgramOptions::Outcome::Run && p.parser.isSet(p.help)) {
        options.outcome = ProgramOptions::Outcome::Help;
        options.text = helpText(p.parser);
        return options;
    }
    if (options.outcome == ProgramOptions::Outcome::Run && p.parser.isSet(p.helpAll)) {
        options.outcome = ProgramOptions::Outcome::Help;
        options.text = helpText(p.parser) + '\n' + qtOptionsHelp();
        return options;
    }
    if (options.outcome == ProgramOptions::Outcome::Run && p.parser.isSet(p.version)) {
        options.outcome = ProgramOptions::Outcome::Version;
        options.text = versionText();
        return options;
    }
    // From here on the fields are filled whatever the outcome is.
    options.noIndex = p.parser.isSet(p.noIndex);
    options.noRegistry = p.parser.isSet(p.noRegistry);
    const QStringList lists = p.parser.positionalArguments();
    if (!lists.isEmpty()) {
        const std::string path = QFile::encodeName(lists.first()).toStdString();
        // Made absolute against the directory passed in, not the process's current one.
        options.listPath = QByteArray::fromStdString(absolutePath(path, workingDirectory.toStdString()));
    }
    if (!options.listPath.isEmpty() && directoryExists(options.listPath.toStdString())) {
        // A folder is no list; without a terminal the start-up list opens instead.
        if (options.outcome == ProgramOptions::Outcome::Run) {
            options.outcome = ProgramOptions::Outcome::UsageError;
            options.text = usageError(
                QCoreApplication::translate("tavo::ProgramOptions", "\"%1\" is a folder, not a list file.").arg(lists.first()));
        }
        // Cleared even when an earlier error keeps its own message, so that a folder is never
        // handed on as the list.
        options.listPath.clear();
    }
    // Empty for none or one list. For "DIR A.LST" with DIR a folder, the message is about the
    // folder, no list is opened, and A.LST ends up here.
    options.listsNotOpened = lists.mid(1);
    if (lists.size() > 1 && options.outcome == ProgramOptions::Outcome::Run) {
        options.outcome = ProgramOptions::Outcome::UsageError;
        options.text = usageError(
            QCoreApplication::translate("tavo::ProgramOptions", "Only one list can be opened; the first is \"%1\".")
                .arg(lists.first()));
    }
    return options;
}

// One stream is enough: with the output sent to a file, standard input may still be the terminal.
bool startedFromTerminal()
{
    return isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

} // namespace tavo
