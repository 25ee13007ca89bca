// The shell integration over the registry, file and shortcut ports: the association keys, the
// program group, the start-up and desktop shortcuts, and the rebuild after the program moved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ReminderCore.h"
#include "engine/ShellIntegration.h"
#include "platform/ShellLinks.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"

namespace qv {
namespace {

using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::U;

// Runs the core's shell integration against in-memory ports and checks what is left in the
// registry and folders. ShellFixture joins a registry naming the shell folders with FolderFiles
// and RecordingLinks, which share one file map, so a shortcut made through one port can be read or
// removed through the other. A test sets the switches and calls ApplyShellIntegration: the mask
// picks the items to touch, and each item's switch says whether it is made or removed. The last
// test goes through LoadSettings instead, which takes switches and recorded location from the
// registry.
constexpr RegistryRoot kHKCU = RegistryRoot::CurrentUser;
constexpr RegistryRoot kHKCR = RegistryRoot::ClassesRoot;
const std::string kSettingsKey = "SOFTWARE\\Vornell\\Q!v\\3.x";
const std::string kFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The space in this path matters: the open command must put the program in quotes to stay one
// argument.
const std::string kProgram = "C:\\New Place\\quilvesp.exe";
const std::string kOldProgram = "C:\\Old\\quilvesp.exe";
const std::string kPrograms = "C:\\Menu\\Programs";
const std::string kGroup = "C:\\Menu\\Programs\\QUILLET!";
const std::string kStartup = "C:\\Menu\\Programs\\Startup";
const std::string kDesktop = "C:\\Desk";
// The link paths are joined from the constants above when the program starts. Objects of one file
// are initialised from top to bottom, so these lines must stay below the folders they use.
const std::string kGroupLink = kGroup + "\\QUILLET! vespera.lnk";
const std::string kHelpLink = kGroup + "\\QUILLET! vespera Help.lnk";
const std::string kStartupLink = kStartup + "\\QUILLET! vespera.lnk";
const std::string kDesktopLink = kDesktop + "\\QUILLET! vespera.lnk";

// Cuts at the last backslash, so C:\Desk\a.lnk gives C:\Desk; a path without one comes back whole.
std::string ParentOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

// Files in memory with the folder rule of a real file system: a folder that still holds a file
// cannot be removed.
class FolderFiles final : public FileSystem {
 public:
  bool ReadFile(const std::string& path, std::string& out) override { return mem.ReadFile(path, out); }
  bool ReplaceContent(const std::string& path, const std::string& content) override {
    return mem.ReplaceContent(path, content);
  }
  bool WriteNewFile(const std::string& path, const std::string& content) override {
    return mem.WriteNewFile(path, content);
  }
  std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) override {
    return mem.ListFiles(folder, pattern);
  }
  bool FileExists(const std::string& path) override { return mem.FileExists(path); }
  bool RemoveFile(const std::string& path) override { return mem.RemoveFile(path); }
  bool CreateFolder(const std::string& path) override { return mem.CreateFolder(path); }
  bool RemoveFolder(const std::string& path) override {
    for (auto& [file, content] : mem.files) {
      // Comparing with the backslash included keeps a neighbour such as C:\Desk2\a.txt from
      // counting as a file in C:\Desk.
      if (file.compare(0, path.size() + 1, path + "\\") == 0) return false;
    }
    return mem.RemoveFolder(path);
  }
  std::string TempFolder() override { return mem.TempFolder(); }
  // Fixed to the Windows separator, as the expected paths are, whatever system the tests run on.
  char Separator() const override { return '\\'; }

  // Looks for exactly this name: a file stored below a folder does not make the folder exist, it
  // has to be created or inserted.
  bool HasFolder(const std::string& path) const { return mem.folders.count(path) > 0; }

  MemoryFileSystem mem;
};

// Records every shortcut and writes it as a file "target|arguments", as a real link lands in
// its folder: only into a folder that exists.
class RecordingLinks final : public ShellLinks {
 public:
  struct Made {
    std::string link, target, arguments;
    // True when the shortcut was asked for between BeginLinks and its EndLinks.
    bool inSession;
  };

  // Keeps a reference, so the files must outlive this object; ShellFixture declares them first for
  // that reason.
  explicit RecordingLinks(FolderFiles& files) : files_(files) {}
  void BeginLinks() override {
    ++begun;
    ++depth;
  }
  void EndLinks() override {
    ++ended;
    --depth;
  }
  bool CreateShortcut(const std::string& link, const std::string& target, const std::string& arguments) override {
    // The attempt is recorded before the folder check, so made also lists shortcuts that then
    // fail. Depth 1 means exactly one open session, neither none nor a nested one.
    made.push_back({link, target, arguments, depth == 1});
    if (!files_.HasFolder(ParentOf(link))) return false;
    // An existing link of the same name is replaced, which is how the tests see old items being
    // renewed.
    files_.mem.files[link] = target + "|" + arguments;
    return true;
  }

  std::vector<Made> made;
  int begun = 0, ended = 0, depth = 0;

 private:
  FolderFiles& files_;
};

// The core holds pointers to the other members and so comes last. It is a unique_ptr because the
// constructor must fill the registry first, and one test replaces it with a core that has other
// ports.
struct ShellFixture {
  MemoryRegistry registry;
  FolderFiles files;
  RecordingLinks links{files};
  BuiltinStringSource strings;
  std::unique_ptr<ReminderCore> core;

  ShellFixture() {
    registry.SetString(kHKCU, kFoldersKey, "Programs", kPrograms);
    registry.SetString(kHKCU, kFoldersKey, "Startup", kStartup);
    registry.SetString(kHKCU, kFoldersKey, "Desktop", kDesktop);
    // The group folder is left out on purpose: the core has to create it, or the links meant for
    // it fail.
    for (const std::string& folder : {kPrograms, kStartup, kDesktop}) files.mem.folders.insert(folder);
    core = std::make_unique<ReminderCore>(CorePorts{&registry, &files, &strings, nullptr, kProgram, &links});
  }

  // Changes the settings in memory and nothing else; registry and links stay as they are until
  // ApplyShellIntegration runs.
  void Switches(int shell, int group, int startup, int desktop) {
    core->Settings.UseShell = shell;
    core->Settings.UseGroup = group;
    core->Settings.UseStartup = startup;
    core->Settings.UseDesktop = desktop;
  }

  // Every item as an earlier run at the old place left it.
  void SeedOldItems() {
    files.mem.folders.insert(kGroup);
    for (const std::string& link : {kGroupLink, kStartupLink, kDesktopLink}) files.mem.files[link] = kOldProgram + "|";
    // The old help link points straight at the html file, while a newly made one runs the program
    // with /help, so a test can tell which of the two it sees.
    files.mem.files[kHelpLink] = "C:\\Old\\quilvesp.html|";
    registry.SetString(kHKCR, ".QVS", "", "qvsfile");
    registry.SetString(kHKCR, "qvsfile", "", "QuilletSkinFile");
    registry.SetString(kHKCR, "qvsfile\\shell\\open\\command", "", "\"" + kOldProgram + "\" \"%1\"");
    registry.SetString(kHKCR, "qvsfile\\DefaultIcon", "", kOldProgram + ",0");
  }

  // An absent file reads as "(missing)", which sets it apart from an empty one and lets one
  // comparison cover both content and absence.
  std::string File(const std::string& path) {
    std::string content;
    return files.mem.ReadFile(path, content) ? content : "(missing)";
  }
  // The value with the empty name is the default value of a registry key.
  std::string Default(const std::string& key) { return registry.Raw(kHKCR, key, ""); }
};

TEST(ShellIntegration, AssociationWritesItsFiveKeysAndSwitchedOffRemovesTheWholeTree) {
  ShellFixture f;
  // A foreign file type beside ours, there to show that removing our keys leaves it alone.
  f.registry.SetString(kHKCR, "txtfile", "", "Text Document");
  f.Switches(1, 0, 0, 0);
  f.core->ApplyShellIntegration(kShellAssociation);

  EXPECT_EQ(f.Default(".QVS"), "qvsfile");
  EXPECT_EQ(f.Default("qvsfile"), "QuilletSkinFile");
  // The verb caption: a Cyrillic capital O, then Latin letters.
  EXPECT_EQ(f.Default("qvsfile\\shell\\open"), U("О") + "pen");
  // The same caption as raw bytes: in code page 1251 the Cyrillic О is the single byte CE. The
  // escape ends there, as p is no hexadecimal digit.
  EXPECT_EQ(f.Default("qvsfile\\shell\\open"), "\xCEpen");
  EXPECT_EQ(f.Default("qvsfile\\shell\\open\\command"), "\"C:\\New Place\\quilvesp.exe\" \"%1\"");
  EXPECT_EQ(f.Default("qvsfile\\DefaultIcon"), "C:\\New Place\\quilvesp.exe,0");
  EXPECT_EQ(f.registry.Find(kHKCR, ".QVS")->values[""].kind, ValueKind::String);
  EXPECT_TRUE(f.links.made.empty());

  // Keys the shell added beside ours go with them.
  f.registry.SetString(kHKCR, ".QVS\\OpenWithProgids", "", "");
  // An extra key deep in the tree; deleting just the keys written above would leave it and its
  // parents behind.
  f.registry.SetString(kHKCR, "qvsfile\\shell\\open\\ddeexec", "", "");
  f.core->Settings.UseShell = false;
  f.core->ApplyShellIntegration(kShellAssociation);
  EXPECT_EQ(f.registry.Find(kHKCR, ".QVS"), nullptr);
  EXPECT_EQ(f.registry.Find(kHKCR, "qvsfile"), nullptr);
  EXPECT_EQ(f.Default("txtfile"), "Text Document");

  // Nothing left to remove is no error.
  f.core->ApplyShellIntegration(kShellAssociation);
  EXPECT_EQ(f.registry.Find(kHKCR, "qvsfile"), nullptr);
}

TEST(ShellIntegration, AllSwitchesOnMakeFourShortcutsAndOnlyTheStartupOneRunsDaily) {
  ShellFixture f;
  f.Switches(0, 1, 1, 1);
  f.core->ApplyShellIntegration(kShellAllItems);

  // An assertion rather than an expectation, because the loop below indexes four entries.
  ASSERT_EQ(f.links.made.size(), 4u);
  struct Expected {
    std::string link, target, arguments;
  } expected[] = {
      {kGroupLink, kProgram, ""},
      {kHelpLink, kProgram, "/help"},  // the program opens the help in the interface's language
      {kStartupLink, kProgram, "/daily"},
      {kDesktopLink, kProgram, ""},
  };
  for (size_t i = 0; i < 4; ++i) {
    const auto& made = f.links.made[i];
    EXPECT_EQ(made.link, expected[i].link) << i;
    EXPECT_EQ(made.target, expected[i].target) << made.link;
    EXPECT_EQ(made.arguments, expected[i].arguments) << made.link;
    EXPECT_TRUE(made.inSession) << made.link;
    // The group folder is made before its links are written into it.
    EXPECT_EQ(f.File(made.link), expected[i].target + "|" + expected[i].arguments) << made.link;
  }
  // One session serves all four shortcuts; it is not opened again for each.
  EXPECT_EQ(f.links.begun, 1);
  EXPECT_EQ(f.links.ended, 1);
}

TEST(ShellIntegration, MaskOfTwoTouchesOnlyTheStartupShortcut) {
  ShellFixture f;
  f.SeedOldItems();
  f.Switches(0, 0, 1, 0);  // every other switch disagrees with what is on disk
  f.core->ApplyShellIntegration(kShellStartup);

  // Group and desktop are switched off and outside the mask, so their old items must be neither
  // made anew nor removed. The checks below find them with the old program's path.
  ASSERT_EQ(f.links.made.size(), 1u);
  EXPECT_EQ(f.File(kStartupLink), kProgram + "|/daily");
  EXPECT_EQ(f.File(kGroupLink), kOldProgram + "|");
  EXPECT_EQ(f.File(kHelpLink), "C:\\Old\\quilvesp.html|");
  EXPECT_EQ(f.File(kDesktopLink), kOldProgram + "|");
  EXPECT_TRUE(f.files.HasFolder(kGroup));
  EXPECT_EQ(f.Default(".QVS"), "qvsfile");

  // The same mask with the switch off now removes the link, and again the desktop one stays.
  f.core->Settings.UseStartup = false;
  f.core->ApplyShellIntegration(kShellStartup);
  EXPECT_EQ(f.File(kStartupLink), "(missing)");
  EXPECT_EQ(f.File(kDesktopLink), kOldProgram + "|");
}

TEST(ShellIntegration, SwitchedOffItemsAreRemovedAndAForeignFileKeepsTheGroupFolder) {
  struct Case {
    const char* what;
    bool foreignFile;
    bool folderStays;
  } cases[] = {{"only our links in the group", false, false}, {"the user's notes in the group", true, true}};
  for (const Case& c : cases) {
    ShellFixture f;
    f.SeedOldItems();
    // FolderFiles refuses to remove a folder that still holds a file, so this one note keeps the
    // group folder, while our own two links in it still go.
    if (c.foreignFile) f.files.mem.files[kGroup + "\\notes.txt"] = "mine";
    f.Switches(0, 0, 0, 0);
    f.core->ApplyShellIntegration(kShellAllItems);

    for (const std::string& link : {kGroupLink, kHelpLink, kStartupLink, kDesktopLink}) {
      EXPECT_EQ(f.File(link), "(missing)") << c.what << ": " << link;
    }
    EXPECT_EQ(f.files.HasFolder(kGroup), c.folderStays) << c.what;
    EXPECT_EQ(f.File(kGroup + "\\notes.txt"), c.foreignFile ? "mine" : "(missing)") << c.what;
    EXPECT_EQ(f.registry.Find(kHKCR, "qvsfile"), nullptr) << c.what;
    EXPECT_TRUE(f.links.made.empty()) << c.what;
    // Nothing to make: the component system is not started for removals alone.
    EXPECT_EQ(f.links.begun, 0) << c.what;
    // Removal ends at our own group folder; the menu folder above it belongs to the user.
    EXPECT_TRUE(f.files.HasFolder(kPrograms)) << c.what;

    // Removing items that are already gone is no error.
    f.core->ApplyShellIntegration(kShellAllItems);
    EXPECT_EQ(f.File(kStartupLink), "(missing)") << c.what;
  }
}

TEST(ShellIntegration, AnItemWhoseShellFolderCannotBeReadIsSkipped) {
  struct Case {
    const char* what;
    bool remove;  // the value is missing; otherwise it is empty
  } cases[] = {{"missing values", true}, {"empty values", false}};
  for (const Case& c : cases) {
    ShellFixture f;
    for (const char* name : {"Programs", "Desktop"}) {
      if (c.remove) {
        // Both ways of having no usable folder are tried: the value erased from the key, and the
        // value present but empty.
        f.registry.Find(kHKCU, kFoldersKey)->values.erase(name);
      } else {
        f.registry.SetString(kHKCU, kFoldersKey, name, "");
      }
    }
    f.Switches(0, 1, 1, 1);
    f.core->ApplyShellIntegration(kShellAllItems);
    // The start-up item, whose folder is known, is still made; nothing goes to the drive root.
    ASSERT_EQ(f.links.made.size(), 1u) << c.what;
    EXPECT_EQ(f.links.made[0].link, kStartupLink) << c.what;
    // An empty folder joined with the group's name would give \QUILLET!, a folder in the root of
    // the current drive.
    EXPECT_FALSE(f.files.HasFolder("\\QUILLET!")) << c.what;
  }
}

TEST(ShellIntegration, WithoutAShortcutPortTheOtherStepsStillRun) {
  ShellFixture f;
  // The list of ports ends before the shortcut port, so this core has none. A new core also starts
  // with its own settings, which is why Switches is called after this line.
  f.core = std::make_unique<ReminderCore>(CorePorts{&f.registry, &f.files, &f.strings, nullptr, kProgram});
  f.SeedOldItems();
  f.Switches(1, 1, 0, 1);
  f.core->ApplyShellIntegration(kShellAllItems);
  EXPECT_EQ(f.Default("qvsfile\\DefaultIcon"), kProgram + ",0");
  // Removing a link needs just the file port, so the switched-off start-up item goes even here.
  EXPECT_EQ(f.File(kStartupLink), "(missing)");
  EXPECT_EQ(f.links.begun, 0);
}

// --- the rebuild at start-up ------------------------------------------------------------------

struct StartCase {
  const char* what;
  // Also the result expected from LoadSettings, which returns false when no settings are stored.
  bool settingsExist;
  const char* location;  // null: no Location value
  bool rebuilt;
};

// The recorded location is compared exactly, letter case included: C:\NEW PLACE counts as moved,
// although Windows would find the same file there. A missing Location also leads to a rebuild, but
// missing settings do not, so a first start leaves existing items alone.
TEST(ShellIntegration, LoadSettingsRebuildsEveryItemOnlyWhenTheProgramMoved) {
  const StartCase cases[] = {
      {"moved", true, "C:\\Old\\quilvesp.exe", true},
      {"no recorded location", true, nullptr, true},
      {"same place", true, "C:\\New Place\\quilvesp.exe", false},
      {"differs in case only", true, "C:\\NEW PLACE\\quilvesp.exe", true},
      {"first start", false, nullptr, false},
  };
  for (const StartCase& c : cases) {
    ShellFixture f;
    f.SeedOldItems();
    if (c.settingsExist) {
      // The switches go into the registry and not into the core's settings, since LoadSettings
      // reads them from there before it decides on the rebuild.
      for (const char* name : {"UseShell", "UseGroup", "UseStartup", "UseDesktop"}) {
        f.registry.SetNumber(kHKCU, kSettingsKey, name, 1);
      }
      if (c.location) f.registry.SetString(kHKCU, kSettingsKey, "Location", c.location);
    }
    EXPECT_EQ(f.core->LoadSettings(), c.settingsExist) << c.what;

    // With no rebuild each seeded item must still name the old program, so the same checks serve
    // both outcomes.
    std::string expectedTarget = c.rebuilt ? kProgram : kOldProgram;
    for (const std::string& link : {kGroupLink, kDesktopLink}) {
      EXPECT_EQ(f.File(link), expectedTarget + "|") << c.what << ": " << link;
    }
    EXPECT_EQ(f.File(kStartupLink), expectedTarget + (c.rebuilt ? "|/daily" : "|")) << c.what;
    EXPECT_EQ(f.File(kHelpLink), c.rebuilt ? kProgram + "|/help" : std::string("C:\\Old\\quilvesp.html|")) << c.what;
    EXPECT_EQ(f.Default("qvsfile\\shell\\open\\command"), "\"" + expectedTarget + "\" \"%1\"") << c.what;
    // Four links or none: a rebuild covers every item, not just those whose target is out of date.
    EXPECT_EQ(f.links.made.size(), c.rebuilt ? 4u : 0u) << c.what;
  }
}

}  // namespace
}  // namespace qv
