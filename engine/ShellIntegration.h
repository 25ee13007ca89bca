// The shell integration's change mask (one bit per item: the settings dialog and the start-up
// rebuild both speak it) and the fixed names it writes beside the string-table ones.
#pragma once

#include <string>

namespace qv {

// Change-mask bits of ApplyShellIntegration, one per item.
enum ShellItem : int {
  kShellAssociation = 1,  // UseShell
  kShellStartup = 2,      // UseStartup
  kShellGroup = 4,        // UseGroup
  kShellDesktop = 8,      // UseDesktop
  kShellAllItems = 15,
};

inline constexpr const char kSkinFileType[] = "QuilletSkinFile";
// The verb's caption starts with the Cyrillic capital O (0xCE in Windows-1251), the rest Latin.
inline constexpr const char kOpenVerbCaption[] =
    "\xCE"
    "pen";
inline constexpr const char kGroupFolder[] = "\\QUILLET!\\";
inline constexpr const char kProgramLinkName[] = "QUILLET! vespera.lnk";
inline constexpr const char kHelpLinkName[] = "QUILLET! vespera Help.lnk";
// The help page beside the program, opened by F1, the help command and the group's shortcut.
inline constexpr const char kHelpFileName[] = "quilvesp.html";
// The argument of the group's help shortcut: the program opens the help in the interface's
// language and ends, without a window (a shortcut to the page could not name its English half).
inline constexpr const char kHelpArgument[] = "/help";
// The start-up shortcut's argument: with OnceADay the program then starts at most once a day,
// and a second copy started with it hands over no skin.
inline constexpr const char kDailyArgument[] = "/daily";
inline bool HoldsDailyArgument(const std::string& commandLine) {
  return commandLine.find(kDailyArgument) != std::string::npos;
}

}  // namespace qv
