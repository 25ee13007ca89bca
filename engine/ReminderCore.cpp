// Construction of the core and its settings store over the registry port.
#include "engine/ReminderCore.h"

#include <cstring>

#include "text/LeadingNumber.h"
#include "engine/SettingsValues.h"
#include "platform/StringSource.h"

namespace qv {

ReminderCore::ReminderCore(const CorePorts& ports) : ports_(ports) {
  Words = BuildEngineWords(*ports_.strings);
  CharacterSet = LeadingNumber(ResourceText(75));
  ProgramPath = ports_.programPath.substr(0, 259);
}

ReminderCore::~ReminderCore() = default;

std::string ReminderCore::ResourceText(int id) const { return ports_.strings->Load(id); }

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
  settingsKey_ = ports_.registry->Open(RegistryRoot::CurrentUser, ResourceText(kSettingsKeyPath));
  return settingsKey_ != nullptr;
}

bool ReminderCore::CreateSettingsKey() {
  settingsKey_ = ports_.registry->Create(RegistryRoot::CurrentUser, ResourceText(kSettingsKeyPath));
  return settingsKey_ != nullptr;
}

void ReminderCore::CloseSettingsKey() { settingsKey_.reset(); }

bool ReminderCore::ReadNumberSetting(int resourceId, int& value, int min, int max) {
  return ReadNumberSetting(ResourceText(resourceId), value, min, max);
}

bool ReminderCore::ReadNumberSetting(const std::string& name, int& value, int min, int max) {
  return settingsKey_ && ReadNumberValue(*settingsKey_, name, value, min, max);
}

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
  key->Set(valueNameId ? ResourceText(valueNameId) : std::string(), StoredValue{ValueKind::String, text});
}

void ReminderCore::RemoveKeyTree(RegistryRoot root, int keyId, int levels) {
  std::string path = ResourceText(keyId);
  for (int pass = 0; pass < levels; ++pass) {
    std::unique_ptr<RegistryKey> key = ports_.registry->Open(root, path);
    if (!key) return;
    std::vector<std::string> names = key->SubkeyNames();
    for (size_t i = names.size(); i >= 1; --i) {
      if (names[i - 1].size() <= 255) ports_.registry->DeleteKey(root, path + "\\" + names[i - 1]);
    }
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

void ReminderCore::ProgramFolderPath(std::string& name) const {
  size_t slash = ProgramPath.rfind('\\');
  if (slash == std::string::npos) return;
  name = ProgramPath.substr(0, slash + 1) + name;
}

void ReminderCore::StripQuotes(std::string& text) { std::erase(text, '"'); }

// --- LoadSettings / SaveSettings ------------------------------------------------------------

void ReminderCore::ResetToDefaults() {
  UseShell = UseGroup = UseStartup = UseDesktop = 0;
  AutoExit = AutoList = Hidden = HideTips = NoYesterday = OnceADay = OneRunPerStart = 0;
  ShowDay = Gradient = Thousand = 0;
  IsDefault = 1;
  ExitDelay = 45;
  InformBefore = 20;
  Speed = 1;
  RunPos = 0;
  WindowPosX = WindowPosY = 0;
  DatesFileCount = EventsFileCount = RunsFileCount = 0;
  DatesFiles.clear();
  EventsFiles.clear();
  AphorismFiles.clear();
  Text.LanguageInUse = false;
}

void ReminderCore::ReadFileList(int formatId, std::vector<std::string>& paths, int& count) {
  for (int n = 1;; ++n) {
    std::string path;
    if (!ReadStringSetting(ListValueName(formatId, n), path)) break;
    paths.push_back(path);
    ++count;
  }
}

bool ReminderCore::LoadSettings() {
  ResetToDefaults();
  if (!OpenSettingsKey()) return false;

  ReadNumberSetting(kUseShell, UseShell, 0, 1);
  ReadNumberSetting(kUseGroup, UseGroup, 0, 1);
  ReadNumberSetting(kUseStartup, UseStartup, 0, 1);
  ReadNumberSetting(kUseDesktop, UseDesktop, 0, 1);

  std::string location;
  ReadStringSetting(kLocation, location);
  bool moved = location != ProgramPath;

  ReadStringSetting(kLanguages, Languages);
  ReadStringSetting(kLangFile, LangFile);
  ReadStringSetting(kSkin, Skin);
  ReadStringSetting(kDatesSound, DatesSound);
  ReadStringSetting(kEventsSound, EventsSound);

  int x = 0, y = 0;
  ReadNumberSetting(kWindowPosX, x, 0, 0);
  ReadNumberSetting(kWindowPosY, y, 0, 0);
  WindowPosX = x;
  WindowPosY = y;

  ReadNumberSetting(kAutoExit, AutoExit, 0, 1);
  ReadNumberSetting(kAutoList, AutoList, 0, 1);
  ReadNumberSetting(kIsDefault, IsDefault, 0, 1);
  ReadNumberSetting(kHidden, Hidden, 0, 1);
  ReadNumberSetting(kHideTips, HideTips, 0, 1);
  ReadNumberSetting(kNoYesterday, NoYesterday, 0, 1);
  ReadNumberSetting(kOnceADay, OnceADay, 0, 1);
  ReadNumberSetting(kOneRunPerStart, OneRunPerStart, 0, 1);
  ReadNumberSetting(kShowDay, ShowDay, 0, 1);
  ReadNumberSetting(kGradient, Gradient, 0, 1);
  ReadNumberSetting(kThousand, Thousand, 0, 1);

  ReadNumberSetting(kRunPos, RunPos, 0, 0);
  ReadNumberSetting(kExitDelay, ExitDelay, 5, 99);
  ReadNumberSetting(kInformBefore, InformBefore, 0, 364);
  ReadNumberSetting(kSpeed, Speed, 0, 2);

  std::vector<std::string> paths;
  ReadFileList(kDatesFileFormat, paths, DatesFileCount);
  for (auto& p : paths) DatesFiles.emplace_back().path = p;
  paths.clear();
  ReadFileList(kEventsFileFormat, paths, EventsFileCount);
  for (auto& p : paths) EventsFiles.emplace_back().path = p;
  ReadFileList(kRunsFileFormat, AphorismFiles, RunsFileCount);

  CloseSettingsKey();

  // The shortcuts and the association point at the program file: rebuild them once it moved.
  if (moved) ApplyShellIntegration(15);

  LoadAphorisms();
  LoadLanguage();
  return true;
}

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

  WriteNumberSetting(kUseShell, UseShell);
  WriteNumberSetting(kUseGroup, UseGroup);
  WriteNumberSetting(kUseStartup, UseStartup);
  WriteNumberSetting(kUseDesktop, UseDesktop);
  WriteStringSetting(kLocation, ProgramPath);
  WriteStringSetting(kLanguages, Languages);
  WriteStringSetting(kLangFile, LangFile);
  WriteStringSetting(kSkin, Skin);
  WriteStringSetting(kDatesSound, DatesSound);
  WriteStringSetting(kEventsSound, EventsSound);
  WriteNumberSetting(kWindowPosX, WindowPosX);
  WriteNumberSetting(kWindowPosY, WindowPosY);
  WriteNumberSetting(kAutoExit, AutoExit);
  WriteNumberSetting(kAutoList, AutoList);
  WriteNumberSetting(kIsDefault, IsDefault);
  WriteNumberSetting(kHidden, Hidden);
  WriteNumberSetting(kHideTips, HideTips);
  WriteNumberSetting(kNoYesterday, NoYesterday);
  WriteNumberSetting(kOnceADay, OnceADay);
  WriteNumberSetting(kOneRunPerStart, OneRunPerStart);
  WriteNumberSetting(kShowDay, ShowDay);
  WriteNumberSetting(kGradient, Gradient);
  WriteNumberSetting(kThousand, Thousand);
  WriteNumberSetting(kRunPos, RunPos);
  WriteNumberSetting(kExitDelay, ExitDelay);
  WriteNumberSetting(kInformBefore, InformBefore);
  WriteNumberSetting(kSpeed, Speed);
  WriteNumberSetting(kLastDay, day);
  WriteNumberSetting(kLastMonth, month);
  WriteNumberSetting(kLastYear, year);

  std::vector<std::string> paths;
  for (auto& f : DatesFiles) paths.push_back(f.path);
  WriteFileList(kDatesFileFormat, paths);
  paths.clear();
  for (auto& f : EventsFiles) paths.push_back(f.path);
  WriteFileList(kEventsFileFormat, paths);
  WriteFileList(kRunsFileFormat, AphorismFiles);

  CloseSettingsKey();
  ClearSkinFolder();
  CommitDoneMarks();
}

}  // namespace qv
