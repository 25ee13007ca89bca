// Construction of the core and its settings store over the registry port.
#include "engine/ReminderCore.h"

#include <cstring>

#include "engine/SettingsValues.h"
#include "engine/ShellIntegration.h"
#include "engine/StoredSettings.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {

// The reset runs before Language is assigned, so the in-use flag it clears is then overwritten by
// whatever BuiltInLanguage returns.
ReminderCore::ReminderCore(const CorePorts& ports) : ports_(ports) {
  ResetToDefaults();
  Language = BuiltInLanguage(*ports_.strings);
  // 259 bytes is the longest text ReadStringValue accepts without a terminating zero, so a path
  // cut here can be stored as Location and still compare equal when read back.
  ProgramPath = ports_.programPath.substr(0, 259);
}

ReminderCore::~ReminderCore() = default;

std::string ReminderCore::ResourceText(int id) const { return ports_.strings->Load(id); }

// The qv:: prefix reaches the free function, which this member's own name hides.
std::string ReminderCore::LanguageText(int id) const { return qv::LanguageText(Language, *ports_.strings, id); }

// The placeholder is filled by hand: "DatesFile%03d" with n = 7 gives "DatesFile007", and 1000
// keeps its four digits. A format without the placeholder gets the number appended.
std::string ReminderCore::ListValueName(int formatId, int n) const {
  std::string format = ResourceText(formatId);
  std::string number = std::to_string(n);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  size_t at = format.find("%03d");
  if (at == std::string::npos) return format + number;
  return format.replace(at, 4, number);
}

// --- registry layer -------------------------------------------------------------------------

bool ReminderCore::OpenSettingsKey() {
  // A failed open leaves the pointer null, and the read, write and delete helpers below then do
  // nothing.
  settingsKey_ = ports_.registry->Open(RegistryRoot::CurrentUser, ResourceText(kStringSettingsKeyPath));
  return settingsKey_ != nullptr;
}

bool ReminderCore::CreateSettingsKey() {
  settingsKey_ = ports_.registry->Create(RegistryRoot::CurrentUser, ResourceText(kStringSettingsKeyPath));
  return settingsKey_ != nullptr;
}

void ReminderCore::CloseSettingsKey() { settingsKey_.reset(); }

bool ReminderCore::WriteNumberSetting(int resourceId, int value) {
  return settingsKey_ && WriteNumberValue(*settingsKey_, ResourceText(resourceId), value);
}

bool ReminderCore::ReadStringSetting(int resourceId, std::string& text) {
  return ReadStringSetting(ResourceText(resourceId), text);
}

bool ReminderCore::ReadStringSetting(const std::string& name, std::string& text) {
  return settingsKey_ && ReadStringValue(*settingsKey_, name, text);
}

bool ReminderCore::WriteStringSetting(int resourceId, const std::string& text) {
  return WriteStringSetting(ResourceText(resourceId), text);
}

bool ReminderCore::WriteStringSetting(const std::string& name, const std::string& text) {
  return settingsKey_ && WriteStringValue(*settingsKey_, name, text);
}

void ReminderCore::DeleteSetting(const std::string& name) {
  if (settingsKey_) settingsKey_->Delete(name);
}

// --- registry helpers on other keys ---------------------------------------------------------

void ReminderCore::SetKeyDefault(RegistryRoot root, int keyId, int valueNameId, const std::string& text) {
  std::unique_ptr<RegistryKey> key = ports_.registry->Create(root, ResourceText(keyId));
  if (!key) return;
  // A valueNameId of 0 selects the empty name, which is the key's default value.
  key->Set(valueNameId ? ResourceText(valueNameId) : std::string(), StoredValue{ValueKind::String, text});
}

// Each pass deletes the direct subkeys of path, then the key itself, then cuts path back to its
// parent. With levels = 2, "a\b\c" loses c and then b, along with b's other subkeys. A key that
// cannot be opened ends the walk, so its parents stay.
void ReminderCore::RemoveKeyTree(RegistryRoot root, int keyId, int levels) {
  std::string path = ResourceText(keyId);
  for (int pass = 0; pass < levels; ++pass) {
    std::unique_ptr<RegistryKey> key = ports_.registry->Open(root, path);
    if (!key) return;
    std::vector<std::string> names = key->SubkeyNames();
    for (size_t i = names.size(); i >= 1; --i) {
      if (names[i - 1].size() <= 255) ports_.registry->DeleteKey(root, path + "\\" + names[i - 1]);
    }
    // The handle is released before the key it refers to is deleted.
    key.reset();
    ports_.registry->DeleteKey(root, path);
    size_t slash = path.rfind('\\');
    if (slash != std::string::npos) path.resize(slash);
  }
}

bool ReminderCore::ReadShellFolder(RegistryRoot root, int keyId, int valueNameId, std::string& text) {
  std::unique_ptr<RegistryKey> key = ports_.registry->Open(root, ResourceText(keyId));
  if (!key) return false;
  StoredValue stored;
  if (!key->Query(ResourceText(valueNameId), kStringCapacity, stored)) return false;
  text = stored.data.substr(0, stored.data.find('\0'));
  return true;
}

// For a program at "C:\Apps\q.exe", "x.html" becomes "C:\Apps\x.html"; without a backslash in
// ProgramPath, name stays as passed.
void ReminderCore::ProgramFolderPath(std::string& name) const {
  size_t slash = ProgramPath.rfind('\\');
  if (slash == std::string::npos) return;
  name = ProgramPath.substr(0, slash + 1) + name;
}

// --- LoadSettings / SaveSettings ------------------------------------------------------------

void ReminderCore::ResetToDefaults() {
  Settings = qv::Settings();
  Files.DatesFiles.clear();
  Files.EventsFiles.clear();
  Files.AphorismFiles.clear();
  Language.Text.LanguageInUse = false;
}

// Numbering must be unbroken from 1: with 001, 002 and 004 stored, only the first two are read.
// Paths are appended, so the caller supplies an empty vector.
void ReminderCore::ReadFileList(int formatId, std::vector<std::string>& paths) {
  for (int n = 1;; ++n) {
    std::string path;
    if (!ReadStringSetting(ListValueName(formatId, n), path)) break;
    paths.push_back(path);
  }
}

bool ReminderCore::ReadStoredSettings(std::string* location) {
  ResetToDefaults();
  // On failure the defaults and empty lists remain in force and location is untouched.
  if (!OpenSettingsKey()) return false;
  // A row with no usable value keeps the default just set, so the result of each read can be
  // ignored.
  for (const StoredSetting& setting : StoredSettingTable()) ReadStoredSetting(*settingsKey_, setting, Settings);
  if (location) ReadStringSetting(kStringLocation, *location);

  std::vector<std::string> paths;
  ReadFileList(kStringDatesFileFormat, paths);
  for (auto& p : paths) Files.DatesFiles.emplace_back().path = p;
  paths.clear();
  ReadFileList(kStringEventsFileFormat, paths);
  for (auto& p : paths) Files.EventsFiles.emplace_back().path = p;
  ReadFileList(kStringRunsFileFormat, Files.AphorismFiles);

  CloseSettingsKey();
  return true;
}

bool ReminderCore::LoadSettings() {
  // Stays empty when no Location is stored, which then counts as a moved program. The new path is
  // stored only by SaveSettings.
  std::string location;
  if (!ReadStoredSettings(&location)) return false;
  // The shortcuts and the association point at the program file: rebuild them once it moved.
  if (location != ProgramPath) ApplyShellIntegration(kShellAllItems);
  LoadAphorisms();
  LoadLanguage();
  return true;
}

// With 001 to 005 stored and three paths given, 001 to 003 are overwritten, 004 and 005 deleted,
// and the loop stops at 006. Leftovers would otherwise rejoin the list at the next read.
void ReminderCore::WriteFileList(int formatId, const std::vector<std::string>& paths) {
  int n = 1;
  for (const std::string& path : paths) WriteStringSetting(ListValueName(formatId, n++), path);
  // Remove the values of files taken out of the list, up to the first gap.
  for (;; ++n) {
    std::string name = ListValueName(formatId, n), ignored;
    if (!ReadStringSetting(name, ignored)) break;
    DeleteSetting(name);
  }
}

void ReminderCore::SaveSettings(int day, int month, int year) {
  CreateSettingsKey();

  WriteStringSetting(kStringLocation, ProgramPath);
  // The write helpers check for a null key themselves, but this loop dereferences it directly.
  if (settingsKey_) {
    for (const StoredSetting& setting : StoredSettingTable()) WriteStoredSetting(*settingsKey_, setting, Settings);
  }
  WriteNumberSetting(kStringLastDay, day);
  WriteNumberSetting(kStringLastMonth, month);
  WriteNumberSetting(kStringLastYear, year);

  std::vector<std::string> paths;
  for (auto& f : Files.DatesFiles) paths.push_back(f.path);
  WriteFileList(kStringDatesFileFormat, paths);
  paths.clear();
  for (auto& f : Files.EventsFiles) paths.push_back(f.path);
  WriteFileList(kStringEventsFileFormat, paths);
  WriteFileList(kStringRunsFileFormat, Files.AphorismFiles);

  CloseSettingsKey();
  // These last two steps run even when the settings key could not be created.
  ClearSkinFolder();
  CommitDoneMarks();
}

}  // namespace qv
