#pragma once

#include "platform/warning.h"

#include <QString>

// A numbered warning as the window shows it, in the user's language: the
// core knows only the number and its English text.
QString warningMessage(tavo::Warning warning);
