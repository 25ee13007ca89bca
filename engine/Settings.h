// Settings: the values the program keeps in its settings key, one member for each row of
// engine/Settings.def, with its default; the switches are bools, the choices enums.
#pragma once

#include <string>

namespace qv {

// How fast the ticker and the automatic scrolling of the panes go: they advance on every
// (number + 1)-th animation step.
enum class ScrollSpeed : int { Fastest = 0, Middle = 1, Slowest = 2 };

struct Settings {
#define QV_SWITCH(name, byDefault, ...) bool name = byDefault;
#define QV_NUMBER(name, byDefault, ...) int name = byDefault;
#define QV_TEXT(name, ...) std::string name;
#define QV_CHOICE(name, type, byDefault, ...) type name = type::byDefault;
#include "engine/Settings.def"
#undef QV_SWITCH
#undef QV_NUMBER
#undef QV_TEXT
#undef QV_CHOICE

  bool operator==(const Settings&) const = default;
};

}  // namespace qv
