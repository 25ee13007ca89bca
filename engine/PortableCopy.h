// A portable copy: a program whose folder holds quilvesp.ini keeps its settings in that file
// and starts, the first time, with the samples and the language files that lie beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/IniSettingsFile.h"

namespace qv {

class FileSystem;
class StringSource;

inline constexpr char kPortableSettingsName[] = "quilvesp.ini";

// The settings file of the copy whose program file is programPath; empty when it is no portable
// copy (the installed program, or a program file copied anywhere alone).
std::string PortableSettingsPath(FileSystem& files, const std::string& programPath);

// The settings a portable copy starts with before it ever saved any: its own Location (so that
// the first start does not take it for a moved program), the sample dates, events and
// aphorisms of its examples folder and its languages folder, each only where it is there.
std::vector<IniValue> PortableFirstStartValues(FileSystem& files, const StringSource& strings,
                                               const std::string& programPath);

}  // namespace qv
