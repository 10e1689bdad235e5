#pragma once

#include <QString>

// The widget, given its objectName: the windows name their controls as they
// create them, and tests find the controls by it.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
