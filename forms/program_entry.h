#pragma once

#include <functional>

class TMainForm;

// The program entry: the command line first (--help, --version and a bad
// option on a terminal end the program before any window or display is
// needed), then the application and its windows, then the event loop.
// `shown`, when given, runs once the main window has been shown.
int runViewer(int argc, char** argv, const std::function<void(TMainForm&)>& shown = {});
