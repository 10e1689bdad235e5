#include "forms/warning_messages.h"

#include <QCoreApplication>

QString warningMessage(tavo::Warning warning)
{
    // The English texts are the core's (warningText), kept in step by the
    // translation test; here for lupdate to list them.
    static const char* const kContext = "Warning";
    switch (warning) {
    case tavo::Warning::ListUnloadable:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("Warning", "Unable to load listfile !"));
    case tavo::Warning::IndexUncreatable:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("Warning", "Unable to create indexfile !"));
    case tavo::Warning::UnknownCommandLineSwitch:
        return QCoreApplication::translate(kContext, QT_TRANSLATE_NOOP("Warning", "Unknown commandline parameter(s) !"));
    }
    //: %1 is the warning's number.
    return QCoreApplication::translate(kContext, "Undefined error no. %1").arg(static_cast<int>(warning));
}
