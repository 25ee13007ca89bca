// The portable settings store over a settings file.
#include "engine/IniRegistry.h"

#include <utility>

#include "platform/FileSystem.h"
#include "text/Cp1251.h"

namespace qv {
namespace {

// Answers for one key under CurrentUser, the settings key, out of a file, and passes calls for
// other keys to the registry given at construction. Open and Create read the whole file into an
// IniKey, which then works on its own copy in memory. Set and Delete only mark that copy as
// changed, and its destructor writes the file, so a change reaches the disk when the key object is
// destroyed. Key paths are compared after each byte is folded to lower case, because registry
// paths ignore letter case.
std::string Folded(const std::string& path) {
  std::string folded = path;
  for (char& c : folded) c = static_cast<char>(kCp1251Lower.bytes[static_cast<unsigned char>(c)]);
  return folded;
}

// The settings key as one file: read when opened, written once when closed, if changed.
class IniKey final : public RegistryKey {
 public:
  IniKey(FileSystem& files, std::string path, IniSettings settings)
      : files_(files), path_(std::move(path)), settings_(std::move(settings)) {}
  ~IniKey() override {
    if (changed_) files_.ReplaceContent(path_, FormatIniSettings(settings_));
  }

  bool Query(const std::string& name, size_t capacity, StoredValue& out) override {
    const IniValue* found = FindIniValue(settings_.values, name);
    if (!found) return false;
    // A copy, so that the zero added below goes to the caller only and the stored value, later
    // written to the file, stays as it was.
    StoredValue value = found->value;
    // As the registry's A functions hand texts back: with their terminating zero.
    if (value.kind == ValueKind::String && (value.data.empty() || value.data.back() != '\0'))
      value.data.push_back('\0');
    // The added zero counts: the text "1234" needs a capacity of 5. On failure out is left
    // untouched.
    if (value.data.size() > capacity) return false;
    out = std::move(value);
    return true;
  }

  bool Set(const std::string& name, const StoredValue& value) override {
    if (IniValue* found = FindIniValue(settings_.values, name)) {
      // An equal value does not count as a change, so saving the same settings again causes no
      // write.
      if (found->value.kind == value.kind && found->value.data == value.data) return true;
      found->value = value;
    } else {
      settings_.values.push_back(IniValue{name, value});
    }
    changed_ = true;
    return true;
  }

  bool Delete(const std::string& name) override {
    IniValue* found = FindIniValue(settings_.values, name);
    if (!found) return false;
    // FindIniValue returns a pointer into the vector; its distance from data() is the index to
    // erase.
    settings_.values.erase(settings_.values.begin() + (found - settings_.values.data()));
    changed_ = true;
    return true;
  }

  std::vector<std::string> SubkeyNames() override { return {}; }

 private:
  FileSystem& files_;
  std::string path_;
  IniSettings settings_;
  bool changed_ = false;
};

}  // namespace

IniRegistry::IniRegistry(FileSystem& files, std::string filePath, std::string settingsKeyPath, Registry& system,
                         std::vector<IniValue> firstStart)
    : files_(files),
      filePath_(std::move(filePath)),
      settingsKeyPath_(Folded(settingsKeyPath)),
      system_(system),
      firstStart_(std::move(firstStart)) {}

bool IniRegistry::IsSettingsKey(RegistryRoot root, const std::string& path) const {
  return root == RegistryRoot::CurrentUser && Folded(path) == settingsKeyPath_;
}

// Without create, a file that cannot be read means that the key does not exist. With create, the
// key starts from empty content, and the file appears only if a value is changed before the key is
// closed.
std::unique_ptr<RegistryKey> IniRegistry::OpenFile(bool create) {
  std::string bytes;
  if (!files_.ReadFile(filePath_, bytes) && !create) return nullptr;
  IniSettings settings = ParseIniSettings(std::move(bytes));
  // These values are not marked as changed: reading them writes nothing, but the first real change
  // saves them along with it.
  if (settings.values.empty()) settings.values = firstStart_;
  return std::make_unique<IniKey>(files_, filePath_, std::move(settings));
}

std::unique_ptr<RegistryKey> IniRegistry::Open(RegistryRoot root, const std::string& path) {
  return IsSettingsKey(root, path) ? OpenFile(false) : system_.Open(root, path);
}

std::unique_ptr<RegistryKey> IniRegistry::Create(RegistryRoot root, const std::string& path) {
  return IsSettingsKey(root, path) ? OpenFile(true) : system_.Create(root, path);
}

// For the settings key the file stays, with its preamble and encoding, and only the values go. A
// later Open therefore still succeeds and offers the first-start values again.
bool IniRegistry::DeleteKey(RegistryRoot root, const std::string& path) {
  if (!IsSettingsKey(root, path)) return system_.DeleteKey(root, path);
  std::string bytes;
  if (!files_.ReadFile(filePath_, bytes)) return false;
  IniSettings settings = ParseIniSettings(std::move(bytes));
  settings.values.clear();
  return files_.ReplaceContent(filePath_, FormatIniSettings(settings));
}

}  // namespace qv
