// The Win32 adapters of the ports, owned together by the application object.
#pragma once

#include <windows.h>

#include <string>

#include "engine/ReminderCore.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32ShellLinks.h"
#include "platform/win32/Win32Strings.h"

namespace qv {

struct Win32Platform {
  Win32Registry registry;
  Win32FileSystem files;
  Win32Strings strings;
  Win32Clock clock;
  Win32ShellLinks links;

  CorePorts Ports() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    return CorePorts{&registry, &files, &strings, &clock, module, &links};
  }
};

}  // namespace qv
