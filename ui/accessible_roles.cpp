/*
 * Registers a factory with Qt's accessibility layer that presents splitter handles as separators.
 */
#include "ui/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSplitterHandle>

namespace tavo {

namespace {

QAccessibleInterface* splitterHandleInterface(const QString& className, QObject* object)
{
    // Null means the factory does not handle this object, and Qt goes on looking elsewhere.
    if (className != QLatin1String("QSplitterHandle") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
}

} // namespace

void installAccessibleRoles()
{
    // The static's initialiser runs once, so the factory is never registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(splitterHandleInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tavo
