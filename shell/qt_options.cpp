/*
 * Separates the command-line words meant for Qt from the viewer's own, and writes the help section
 * on Qt's options. Both work from one table, so an option added there is recognised and documented
 * together. splitQtOptions() looks up each word with qtOption(), which also says whether the
 * following word is the option's value.
 */
#include "shell/qt_options.h"

#include <QCoreApplication>

namespace tavo {

namespace {

// Where an option's value stands. It decides which spellings qtOption() accepts and how the help
// shows the option.
enum class Value {
    None,     // -reverse
    Next,     // -platform offscreen
    NextOrEq, // -style fusion, -style=fusion
    EqOnly,   // -qmljsdebugger=port:1234
};

// The name is stored without dashes. valueName serves the help alone and is null for options
// without a value, where it is not read.
struct QtOption {
    const char* name;
    Value value;
    const char* valueName;
    const char* description;
};

// What QGuiApplication and QApplication document, and nothing else: a word
// Qt does not take must never reach it.
constexpr QtOption kQtOptions[] = {
    { "platform", Value::Next, "name[:options]",
        QT_TRANSLATE_NOOP("tavo::QtOptions", "The platform plug-in to use (xcb, wayland, offscreen, ...).") },
    { "platformpluginpath", Value::Next, "path",
        QT_TRANSLATE_NOOP("tavo::QtOptions", "A further folder to load platform plug-ins from.") },
    { "platformtheme", Value::Next, "name", QT_TRANSLATE_NOOP("tavo::QtOptions", "The platform theme to use.") },
    { "plugin", Value::Next, "name", QT_TRANSLATE_NOOP("tavo::QtOptions", "A further plug-in to load (an input device).") },
    { "qwindowgeometry", Value::Next, "geometry",
        QT_TRANSLATE_NOOP("tavo::QtOptions", "The main window's size and place, as WIDTHxHEIGHT+X+Y.") },
    { "geometry", Value::Next, "geometry", QT_TRANSLATE_NOOP("tavo::QtOptions", "The same as -qwindowgeometry (X11).") },
    { "qwindowicon", Value::Next, "icon", QT_TRANSLATE_NOOP("tavo::QtOptions", "The windows' default icon.") },
    { "qwindowtitle", Value::Next, "title", QT_TRANSLATE_NOOP("tavo::QtOptions", "The main window's title.") },
    { "display", Value::Next, "hostname:screen", QT_TRANSLATE_NOOP("tavo::QtOptions", "The X display to use (X11).") },
    { "reverse", Value::None, nullptr, QT_TRANSLATE_NOOP("tavo::QtOptions", "Lays the windows out from right to left.") },
    { "session", Value::Next, "id", QT_TRANSLATE_NOOP("tavo::QtOptions", "Restores the session of this id.") },
    { "style", Value::NextOrEq, "style", QT_TRANSLATE_NOOP("tavo::QtOptions", "The widget style (Fusion, Windows, ...).") },
    { "stylesheet", Value::NextOrEq, "file", QT_TRANSLATE_NOOP("tavo::QtOptions", "A style sheet for the widgets.") },
    { "widgetcount", Value::None, nullptr,
        QT_TRANSLATE_NOOP("tavo::QtOptions", "Prints the number of widgets left at exit, for debugging.") },
    { "qmljsdebugger", Value::EqOnly, "value", QT_TRANSLATE_NOOP("tavo::QtOptions", "Starts the QML debugger (=port:N).") },
};

// Returns the table row for a word, or null when the word is not Qt's. withValue becomes true when
// the value is the next word: "-style" gives true, while "--style=fusion" is cut to "style" and
// gives false, as it carries its value. Names are compared with regard to case.
const QtOption* qtOption(const QString& word, bool& withValue)
{
    withValue = false;
    if (!word.startsWith('-') || word == QLatin1String("-") || word == QLatin1String("--"))
        return nullptr;
    QString name = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf('=');
    const bool hasEquals = equals >= 0;
    if (hasEquals)
        name.truncate(equals);
    for (const QtOption& option : kQtOptions) {
        if (name != QLatin1String(option.name))
            continue;
        // A known name in a form its row does not allow is not Qt's: "-platform=xcb" is left to
        // the viewer's parser, and so is "-qmljsdebugger" without '='.
        if (hasEquals && option.value != Value::NextOrEq && option.value != Value::EqOnly)
            return nullptr;
        if (!hasEquals && option.value == Value::EqOnly)
            return nullptr;
        withValue = !hasEquals && (option.value == Value::Next || option.value == Value::NextOrEq);
        return &option;
    }
    return nullptr;
}

} // namespace

// Keeps the order within each half. "-style fusion -noindex A.LST" gives "-style fusion" to Qt and
// "-noindex A.LST" to the viewer.
QtOptionSplit splitQtOptions(const QStringList& words)
{
    QtOptionSplit split;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("--")) {
            // Starts at the "--" itself, so the viewer's parser sees it too and stops looking for
            // options there.
            split.own += words.mid(i);
            break;
        }
        bool withValue = false;
        if (!qtOption(word, withValue)) {
            split.own << word;
            continue;
        }
        split.qt << word;
        // Stepping over the value keeps it from being examined as a word of its own, even if it
        // starts with '-'. An option at the very end goes to Qt without a value.
        if (withValue && i + 1 < words.size())
            split.qt << words[++i];
    }
    return split;
}

QString qtOptionsHelp()
{
    QString text = QCoreApplication::translate("tavo::QtOptions", "Qt's options (given to Qt, with - or --):") + '\n';
    for (const QtOption& option : kQtOptions) {
        QString spelled = QStringLiteral("  -") + QLatin1String(option.name);
        // An option that takes both forms is shown with the space form only, as in "-style style".
        if (option.value == Value::Next || option.value == Value::NextOrEq)
            spelled += ' ' + QLatin1String(option.valueName);
        else if (option.value == Value::EqOnly)
            spelled += '=' + QLatin1String(option.valueName);
        // Pads to 34 characters so that the descriptions line up: "  -platform name[:options]" has
        // 26 and gets 8 more. A longer spelling would not be cut. The context must be the one the
        // table's strings are marked with, or no translation is found.
        text += spelled.leftJustified(34) + ' ' + QCoreApplication::translate("tavo::QtOptions", option.description) + '\n';
    }
    return text;
}

} // namespace tavo
