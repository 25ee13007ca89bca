// The names the shell integration writes: string resources of the association keys and the
// shell-folder values, and the fixed file names of the shortcuts.
#pragma once

namespace qv {

// Change-mask bits of ApplyShellIntegration, one per item.
enum ShellItem : int {
  kShellAssociation = 1,  // UseShell
  kShellStartup = 2,      // UseStartup
  kShellGroup = 4,        // UseGroup
  kShellDesktop = 8,      // UseDesktop
  kShellAllItems = 15,
};

// String resource numbers (HKEY_CLASSES_ROOT keys, the per-user shell folders key, its values).
enum ShellName : int {
  kSkinExtensionKey = 109,  // ".QVS"
  kSkinFileKey,             // "qvsfile", also the default value of ".QVS"
  kSkinOpenKey,             // "qvsfile\shell\open"
  kSkinCommandKey,          // "qvsfile\shell\open\command"
  kSkinIconKey,             // "qvsfile\DefaultIcon"
  kShellFoldersKey,         // "Software\...\Explorer\Shell Folders"
  kProgramsFolderValue,     // "Programs"
  kStartupFolderValue,      // "Startup"
  kDesktopFolderValue,      // "Desktop"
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
inline constexpr const char kDailyArgument[] = "/daily";

}  // namespace qv
