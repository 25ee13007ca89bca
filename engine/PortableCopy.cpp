// Where a portable copy keeps its settings and what it starts with.
#include "engine/PortableCopy.h"

#include "engine/StoredSettings.h"
#include "platform/FileSystem.h"
#include "platform/StringSource.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// The program's folder with its separator; empty when the path names no folder.
std::string FolderOf(const FileSystem& files, const std::string& programPath) {
  // The last separator is kept in the result, so callers append a name directly: with '\' as
  // separator, "C:\qv\a.exe" gives "C:\qv\".
  const size_t at = programPath.rfind(files.Separator());
  return at == std::string::npos ? std::string() : programPath.substr(0, at + 1);
}

IniValue Text(std::string name, std::string text) {
  return IniValue{std::move(name), StoredValue{ValueKind::String, std::move(text)}};
}

// The first value of a numbered list ("DatesFile%03d" with 1).
std::string FirstOfList(const StringSource& strings, int formatId) {
  std::string format = strings.Load(formatId);
  const size_t at = format.find("%03d");
  // The 4 characters of "%03d" are replaced by "001"; a format without them gets "001" appended at
  // its end.
  return at == std::string::npos ? format + "001" : format.replace(at, 4, "001");
}

}  // namespace

std::string PortableSettingsPath(FileSystem& files, const std::string& programPath) {
  const std::string folder = FolderOf(files, programPath);
  // Without a folder, the bare file name would be looked up relative to the current directory.
  if (folder.empty()) return std::string();
  const std::string path = folder + kPortableSettingsName;
  // The file's presence alone makes the copy portable; its contents are not read here.
  return files.FileExists(path) ? path : std::string();
}

std::vector<IniValue> PortableFirstStartValues(FileSystem& files, const StringSource& strings,
                                               const std::string& programPath) {
  const std::string folder = FolderOf(files, programPath);
  const char separator = files.Separator();
  std::vector<IniValue> values{Text(strings.Load(kStringLocation), programPath)};
  const struct {
    int formatId;
    const char* name;
  } samples[] = {{kStringDatesFileFormat, "dates.txt"},
                 {kStringEventsFileFormat, "events.txt"},
                 {kStringRunsFileFormat, "aphorisms.txt"}};
  // Each sample has its own list format, so every one found becomes number 001 of its list, and a
  // missing one leaves no gap in another.
  for (const auto& sample : samples) {
    const std::string path = folder + "examples" + separator + sample.name;
    if (files.FileExists(path)) values.push_back(Text(FirstOfList(strings, sample.formatId), path));
  }
  const std::string languages = folder + "languages";
  // One *.lng file is enough; an absent or empty folder adds no value. The separator is added just
  // for the listing, and the stored path goes without it.
  if (!files.ListFiles(languages + separator, "*.lng").empty()) {
    values.push_back(Text(StoredSettingName(&Settings::Languages), languages));
  }
  return values;
}

}  // namespace qv
