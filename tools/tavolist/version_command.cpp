#include "version_command.h"

#include "shell/about_info.h"
#include "shell/version_info.h"

#include <iostream>

namespace tavo {

int runVersion()
{
    AboutLabels labels;
    ReadVersionInfo(programVersionResource(), labels);
    std::cout << "tavolist (TAVO Viewer) " << labels.version << '\n';
    if (!labels.copyright.empty())
        std::cout << labels.copyright << '\n';
    return 0;
}

} // namespace tavo
