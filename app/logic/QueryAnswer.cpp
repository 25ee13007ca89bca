#include "app/logic/QueryAnswer.h"

#include "app/logic/MainWindowLogic.h"
#include "app/shell/QueryProtocol.h"

namespace qv {
namespace {

QueryAnswer Reply(unsigned long tag, std::string payload) {
  QueryAnswer answer;
  answer.reply = true;
  answer.tag = tag;
  answer.payload = std::move(payload);
  return answer;
}

}  // namespace

QueryAnswer AnswerQuery(MainWindowLogic& logic, int code) {
  // The panes are copied under the frame lock (PaneText, PaneLinks), which is released before
  // the caller sends the reply: nothing that waits for another thread runs while it is held.
  switch (static_cast<QueryCode>(code)) {
    case QueryCode::Presence:
      return Reply(0, std::string());
    case QueryCode::Close: {
      QueryAnswer answer;
      answer.close = true;
      return answer;
    }
    case QueryCode::DatesText:
      return Reply(2, EncodePaneText(logic.PaneText(PaneId::Dates)));
    case QueryCode::EventsText:
      return Reply(3, EncodePaneText(logic.PaneText(PaneId::Events)));
    case QueryCode::Refresh:
      logic.RefreshLists();
      return QueryAnswer();
    case QueryCode::DatesLinks:
      return Reply(5, EncodeLinkBlock(logic.PaneLinks(PaneId::Dates)));
    case QueryCode::EventsLinks:
      return Reply(6, EncodeLinkBlock(logic.PaneLinks(PaneId::Events)));
  }
  return QueryAnswer();
}

}  // namespace qv
