// ReminderCore: everything the program knows outside its windows — the settings and their store,
// the three file lists, the engine's words, the working texts, the skin model and the text table.
// The main window owns exactly one; every other window is handed a pointer to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Aphorisms.h"
#include "engine/FileLists.h"
#include "engine/LanguageState.h"
#include "engine/MessagePane.h"
#include "engine/Settings.h"
#include "engine/SkinState.h"
#include "platform/Registry.h"

namespace qv {

class Clock;
class FileSystem;
class ShellLinks;
class StringSource;

// The platform services the core reaches; owned by whoever builds the core.
struct CorePorts {
  Registry* registry = nullptr;
  FileSystem* files = nullptr;
  const StringSource* strings = nullptr;
  Clock* clock = nullptr;
  std::string programPath;      // the module file name
  ShellLinks* links = nullptr;  // shortcuts of the shell integration; null: none are made
};

class ReminderCore {
 public:
  explicit ReminderCore(const CorePorts& ports);
  ~ReminderCore();
  ReminderCore(const ReminderCore&) = delete;
  ReminderCore& operator=(const ReminderCore&) = delete;

  // Settings store. ReadStoredSettings only reads: the defaults, then every stored value and
  // the file lists (location := the stored Location); false when there is no settings key.
  // LoadSettings reads them and then acts on them: the shell integration when the program
  // moved, the aphorisms, the language.
  bool ReadStoredSettings(std::string* location = nullptr);
  bool LoadSettings();
  void SaveSettings(int day, int month, int year);

  // Registry helpers on other keys (shell integration).
  void SetKeyDefault(RegistryRoot root, int keyId, int valueNameId, const std::string& text);
  void RemoveKeyTree(RegistryRoot root, int keyId, int levels);
  bool ReadShellFolder(RegistryRoot root, int keyId, int valueNameId, std::string& text);

  // name := the program's folder followed by name.
  void ProgramFolderPath(std::string& name) const;

  // The text of string resource id. (Not "LoadString": <windows.h> makes that name a macro.)
  std::string ResourceText(int id) const;
  // The text of string resource id, or the language file's for its key (LanguageKeyOf) while
  // one is in use and holds the key.
  std::string LanguageText(int id) const;
  // "DatesFile%03d" and its kin filled with n.
  std::string ListValueName(int formatId, int n) const;

  // Composition of one pane from a file list (engine/CoreCompose.cpp), in the compact line
  // format when shortFormat is on: returns the number of today lines. The caller empties
  // Files.TodayEntries before the first of the two calls.
  int ComposeList(std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title, int period,
                  bool shortFormat = false);
  // Comments out, in their files, the today lines whose mark the user switched off.
  void CommitDoneMarks();

  // Aphorisms (engine/CoreAphorisms.cpp): the files joined, and the ticker's next text from
  // them (an aphorism, a credits line or the greeting).
  void LoadAphorisms();
  void NextAphorism(TickerState& ticker);

  // Language file (engine/CoreLanguage.cpp): LoadLanguage uses Languages and LangFile;
  // ApplyLanguageFile reads the file and, when it could, applies it and sets LanguageInUse.
  void LoadLanguage();
  bool ApplyLanguageFile(const std::string& path);

  // Shell integration and the skin work folder.
  void ApplyShellIntegration(int changeMask);
  void ClearSkinFolder();

  const CorePorts& Ports() const { return ports_; }

  // Stored settings, set to their defaults by the constructor (engine/Settings.def lists them
  // with their defaults and ranges).
  qv::Settings Settings;

  // File lists.
  FileLists Files;
  // Engine words, the language file's texts, the date order and the character set.
  LanguageState Language;
  // The skin in use.
  SkinState Skin;

  // The module file name of the program.
  std::string ProgramPath;

 private:
  // Registry layer on the settings key; open only inside ReadStoredSettings and SaveSettings.
  bool OpenSettingsKey();
  bool CreateSettingsKey();
  void CloseSettingsKey();
  bool ReadStringSetting(int resourceId, std::string& text);
  bool ReadStringSetting(const std::string& name, std::string& text);
  bool WriteNumberSetting(int resourceId, int value);
  bool WriteStringSetting(int resourceId, const std::string& text);
  bool WriteStringSetting(const std::string& name, const std::string& text);
  void DeleteSetting(const std::string& name);

  void ResetToDefaults();
  void ReadFileList(int formatId, std::vector<std::string>& paths);
  void WriteFileList(int formatId, const std::vector<std::string>& paths);

  CorePorts ports_;
  std::unique_ptr<RegistryKey> settingsKey_;
};

}  // namespace qv
