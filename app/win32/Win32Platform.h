// The Win32 adapters of the ports, owned together by the application object. The settings store
// is chosen here, once: the registry, or the settings file of a portable copy.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "engine/IniRegistry.h"
#include "engine/PortableCopy.h"
#include "engine/ReminderCore.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32ShellLinks.h"
#include "platform/win32/Win32Strings.h"
#include "resources/StringIds.h"

namespace qv {

struct Win32Platform {
  Win32Registry systemRegistry;
  Win32FileSystem files;
  Win32Strings strings;
  Win32Clock clock;
  Win32ShellLinks links;
  std::string programPath = ModulePath();
  // A portable copy's store, while quilvesp.ini lies beside the program; null: the registry.
  std::unique_ptr<IniRegistry> portableRegistry = PortableRegistry();

  Registry& Settings() { return portableRegistry ? static_cast<Registry&>(*portableRegistry) : systemRegistry; }

  CorePorts Ports() { return CorePorts{&Settings(), &files, &strings, &clock, programPath, &links}; }

 private:
  static std::string ModulePath() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    return module;
  }

  std::unique_ptr<IniRegistry> PortableRegistry() {
    std::string path = PortableSettingsPath(files, programPath);
    if (path.empty()) return nullptr;
    return std::make_unique<IniRegistry>(files, std::move(path), strings.Load(kStringSettingsKeyPath), systemRegistry,
                                         PortableFirstStartValues(files, strings, programPath));
  }
};

}  // namespace qv
