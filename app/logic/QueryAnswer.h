// What the main window answers to a query code of another process: the reply record (its tag
// and bytes), or that the window closes. Platform-free; the window procedure only sends it.
#pragma once

#include <string>

namespace qv {

class MainWindowLogic;

struct QueryAnswer {
  bool reply = false;     // a reply record is sent back
  unsigned long tag = 0;  // the record's tag: the query code
  std::string payload;
  bool close = false;  // the window is destroyed
};

// Unknown codes get no answer at all.
QueryAnswer AnswerQuery(MainWindowLogic& logic, int code);

}  // namespace qv
