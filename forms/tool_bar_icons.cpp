#include "forms/tool_bar_icons.h"

#include <cstring>

QString themeIconName(const char* name)
{
    static const struct {
        const char* own;
        const char* theme;
    } kNames[] = {
        { "save", "document-save" },
        { "copy", "edit-copy" },
        { "print", "document-print" },
        { "find", "edit-find" },
        { "zoom", "zoom-fit-best" },
        { "previous", "go-up" },
        { "next", "go-down" },
    };
    for (const auto& entry : kNames) {
        if (std::strcmp(entry.own, name) == 0)
            return QString::fromLatin1(entry.theme);
    }
    return {};
}

QIcon toolBarIcon(const char* name)
{
    const QIcon own(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
    const QString theme = themeIconName(name);
    // Without a theme of the desktop's choosing Qt names hicolor, the
    // fallback that holds programs' own icons and no tool bar pictures:
    // reading its index would cost milliseconds at every start for nothing.
    const QString chosen = QIcon::themeName();
    if (theme.isEmpty() || chosen.isEmpty() || chosen == QLatin1String("hicolor"))
        return own;
    return QIcon::fromTheme(theme, own);
}
