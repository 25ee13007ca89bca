// Settings: the values the program keeps in its settings key, one member for each row of
// engine/Settings.def, with its default; the switches are bools.
#pragma once

#include <string>

namespace qv {

struct Settings {
#define QV_SWITCH(name, byDefault, ...) bool name = byDefault;
#define QV_NUMBER(name, byDefault, ...) int name = byDefault;
#define QV_TEXT(name, ...) std::string name;
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_TEXT

  bool operator==(const Settings&) const = default;
};

}  // namespace qv
