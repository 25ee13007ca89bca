// Port: the program's built-in texts by resource number (Windows-1251 bytes).
#pragma once

#include <string>

namespace qv {

class StringSource {
 public:
  virtual ~StringSource() = default;
  // The text of string resource id, or empty when there is none.
  virtual std::string Load(int id) const = 0;
};

}  // namespace qv
