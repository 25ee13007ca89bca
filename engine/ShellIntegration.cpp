// The shell integration: the skin-archive association, the program group, the start-up and the
// desktop shortcuts, each brought in line with its switch when its bit is in the change mask.
// Every step is silent: a key, folder, link or file that cannot be written is passed over.
#include "engine/ShellIntegration.h"

#include "engine/ReminderCore.h"
#include "platform/FileSystem.h"
#include "platform/ShellLinks.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// The component system is initialised before the first shortcut is made and released after the
// last: a run that only removes shortcuts (all switches off, the usual case) never loads it.
class LinkSession {
 public:
  explicit LinkSession(ShellLinks* links) : links_(links) {}
  ~LinkSession() {
    if (begun_) links_->EndLinks();
  }
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  void CreateShortcut(const std::string& link, const std::string& target, const std::string& arguments) {
    if (!links_) return;
    if (!begun_) {
      links_->BeginLinks();
      begun_ = true;
    }
    links_->CreateShortcut(link, target, arguments);
  }

 private:
  ShellLinks* links_;
  bool begun_ = false;
};

}  // namespace

void ReminderCore::ApplyShellIntegration(int changeMask) {
  ShellLinks* links = ports_.links;
  FileSystem* files = ports_.files;
  auto removeFile = [files](const std::string& path) {
    if (files) files->RemoveFile(path);
  };
  // A shell folder that cannot be read (or reads empty) gives the item no place to go: it is
  // skipped rather than put at the root of the current drive.
  auto shellFolder = [this](int valueNameId, std::string& folder) {
    std::string value;
    if (!ReadShellFolder(RegistryRoot::CurrentUser, kStringShellFoldersKey, valueNameId, value) || value.empty()) {
      return false;
    }
    folder = value;
    return true;
  };

  if (changeMask & kShellAssociation) {
    if (Settings.UseShell) {
      SetKeyDefault(RegistryRoot::ClassesRoot, kStringSkinExtensionKey, 0, ResourceText(kStringSkinFileKey));
      SetKeyDefault(RegistryRoot::ClassesRoot, kStringSkinFileKey, 0, kSkinFileType);
      SetKeyDefault(RegistryRoot::ClassesRoot, kStringSkinOpenKey, 0, kOpenVerbCaption);
      SetKeyDefault(RegistryRoot::ClassesRoot, kStringSkinCommandKey, 0, "\"" + ProgramPath + "\" \"%1\"");
      SetKeyDefault(RegistryRoot::ClassesRoot, kStringSkinIconKey, 0, ProgramPath + ",0");
    } else {
      RemoveKeyTree(RegistryRoot::ClassesRoot, kStringSkinExtensionKey, 1);
      // command, open, shell and qvsfile in turn; DefaultIcon goes as a subkey of qvsfile.
      RemoveKeyTree(RegistryRoot::ClassesRoot, kStringSkinCommandKey, 4);
    }
  }

  LinkSession session(links);
  auto shortcut = [&session](const std::string& link, const std::string& target, const std::string& arguments) {
    session.CreateShortcut(link, target, arguments);
  };

  std::string folder;
  if ((changeMask & kShellGroup) && shellFolder(kStringProgramsFolderValue, folder)) {
    folder += kGroupFolder;
    // The folder operations take the folder without its closing separator.
    std::string bare = folder.substr(0, folder.size() - 1);
    if (Settings.UseGroup) {
      if (files) files->CreateFolder(bare);  // an existing folder is fine
      shortcut(folder + kProgramLinkName, ProgramPath, "");
      shortcut(folder + kHelpLinkName, ProgramPath, kHelpArgument);
    } else {
      removeFile(folder + kProgramLinkName);
      removeFile(folder + kHelpLinkName);
      // Fails, as it should, when the user keeps files of his own there.
      if (files) files->RemoveFolder(bare);
    }
  }

  if ((changeMask & kShellStartup) && shellFolder(kStringStartupFolderValue, folder)) {
    std::string link = folder + "\\" + kProgramLinkName;
    if (Settings.UseStartup) {
      shortcut(link, ProgramPath, kDailyArgument);
    } else {
      removeFile(link);
    }
  }

  if ((changeMask & kShellDesktop) && shellFolder(kStringDesktopFolderValue, folder)) {
    std::string link = folder + "\\" + kProgramLinkName;
    if (Settings.UseDesktop) {
      shortcut(link, ProgramPath, "");
    } else {
      removeFile(link);
    }
  }
}

}  // namespace qv
