// A structural check of cursor files (static .cur / .ico layout, animated RIFF "ACON"), so that
// the portable reader can tell whether the cursor would load; the Win32 adapter loads the file.
#pragma once

#include <string>
#include <string_view>

namespace qv {

bool CheckCursorFile(std::string_view file, bool& animated, std::string* why = nullptr);

}  // namespace qv
