// Lookup in the generated string table.
#include "resources/BuiltinStrings.h"

#include <algorithm>

namespace qv {

std::string BuiltinStringSource::Load(int id) const {
  const BuiltinString* end = kBuiltinStrings + kBuiltinStringCount;
  const BuiltinString* it =
      std::lower_bound(kBuiltinStrings, end, id, [](const BuiltinString& s, int v) { return s.id < v; });
  // A missing id leaves the search on the next larger entry or at end, hence both tests.
  if (it == end || it->id != id) return {};
  // The stored length sets the size, so embedded zero bytes survive.
  return std::string(it->text, it->length);
}

}  // namespace qv
