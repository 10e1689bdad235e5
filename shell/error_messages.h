#pragma once

#include <string>

namespace tavo {

// The text of a numbered warning.
std::string errorMessageText(int number);

} // namespace tavo
