// IniRegistry: the settings store of a portable copy. The program's settings key lives in a
// file (quilvesp.ini beside the program) instead of the registry; every other key — the shell
// switches' association, the system's folder names — stays with the registry it is given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/IniSettingsFile.h"
#include "platform/Registry.h"

namespace qv {

class FileSystem;

class IniRegistry final : public Registry {
 public:
  // settingsKeyPath: the settings key under CurrentUser that the file stands for. firstStart:
  // the values the key holds while the file holds none (a copy that never saved its settings).
  IniRegistry(FileSystem& files, std::string filePath, std::string settingsKeyPath, Registry& system,
              std::vector<IniValue> firstStart);

  // The settings key exists while its file can be read. Changes reach the file, written through
  // a temporary file and an atomic replace, when the key is closed.
  std::unique_ptr<RegistryKey> Open(RegistryRoot root, const std::string& path) override;
  std::unique_ptr<RegistryKey> Create(RegistryRoot root, const std::string& path) override;
  // The settings key: its values are removed.
  bool DeleteKey(RegistryRoot root, const std::string& path) override;

 private:
  bool IsSettingsKey(RegistryRoot root, const std::string& path) const;
  std::unique_ptr<RegistryKey> OpenFile(bool create);

  FileSystem& files_;
  std::string filePath_;
  std::string settingsKeyPath_;
  Registry& system_;
  std::vector<IniValue> firstStart_;
};

}  // namespace qv
