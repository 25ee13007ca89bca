// Port: the system's own verdict on a cursor file. A file laid out as a cursor may still hold
// an image that the system refuses, which no structural check can tell.
#pragma once

#include <string>

namespace qv {

class CursorFiles {
 public:
  virtual ~CursorFiles() = default;
  // Whether the system makes a cursor (static or animated) of the file at path.
  virtual bool Loads(const std::string& path) = 0;
};

}  // namespace qv
