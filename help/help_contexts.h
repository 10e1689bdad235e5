#pragma once

#include <array>

namespace tavo {

// The help file's name, beside the program.
inline constexpr char kHelpFileName[] = "TAVOVIEW.HLP";

// Topic numbers of the help file that the program asks for.
enum HelpContext : int {
    kHelpContents = 1000,
    kHelpListLocation = 1101,
    kHelpStartupList = 1102,
    kHelpAskExit = 1103,
    kHelpShowPrintDialog = 1104,
    kHelpDontUseIndexFile = 1105,
    kHelpTopicFormatting = 1106,
    kHelpSingleClickView = 1107,
    kHelpDoubleClickZoom = 1108,
    kHelpAutoFirstTopicLoad = 1109,
    kHelpOkButton = 1110,
    kHelpCancelButton = 1111,
    kHelpFontSize = 1112,
    kHelpCodePage = 1113,
};

inline constexpr std::array<int, 14> kProgramHelpContexts {
    kHelpContents,
    kHelpListLocation,
    kHelpStartupList,
    kHelpAskExit,
    kHelpShowPrintDialog,
    kHelpDontUseIndexFile,
    kHelpTopicFormatting,
    kHelpSingleClickView,
    kHelpDoubleClickZoom,
    kHelpAutoFirstTopicLoad,
    kHelpOkButton,
    kHelpCancelButton,
    kHelpFontSize,
    kHelpCodePage,
};

} // namespace tavo
