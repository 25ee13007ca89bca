// qvtool query CODE: asks a running copy over the query protocol and prints its answer.
// Works in the Windows build (under Windows or Wine); the running copy is found by its title.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/QueryProtocol.h"
#include "tools/qvtool/Commands.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/Win32Window.h"
#endif

namespace qv::tool {

#ifdef _WIN32
namespace {

// The hidden window the running copy replies to: it collects the records sent to it.
struct Replies final : MessageTarget {
  // The window handle needs no keeping here: RunQuery holds it as replyWindow and destroys it
  // itself.
  void AttachWindow(HWND) override {}
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COPYDATA) return DefWindowProcA(hwnd, message, wParam, lParam);
    // For WM_COPYDATA, lParam is the address of a COPYDATASTRUCT. A null one adds no record, yet
    // the message still counts as handled and returns TRUE.
    if (const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam)) {
      // Copied while the message is handled: the sender's memory is gone afterwards.
      std::string bytes;
      // A record without data stays in the list with an empty string, so a bare tag 0 still counts
      // as a reply and prints "present (0 bytes)".
      if (record->lpData && record->cbData) bytes.assign(static_cast<const char*>(record->lpData), record->cbData);
      records.emplace_back(record->dwData, bytes);
    }
    return TRUE;
  }

  std::vector<std::pair<ULONG_PTR, std::string>> records;
};

// Within the accepted range 0 to 6 this leaves out 1 and 4. For those RunQuery prints "sent" and
// ends with 0 without looking at the records.
bool ExpectsReply(int code) { return code == 0 || code == 2 || code == 3 || code == 5 || code == 6; }

// Ends the text with exactly one added line feed where it has none: "abc" gets one, "abc\n" stays
// as it is, and an empty text prints as a blank line.
void PrintText(Output& out, const std::string& text) {
  out.Print(text);
  if (text.empty() || text.back() != '\n') out.Print("\n");
}

}  // namespace

int RunQuery(const Arguments& arguments, Console& console) {
  const bool records = arguments.Has("--records");
  if (arguments.operands.size() > 1) {
    console.err.Printf("qvtool query: unexpected argument '%s'\n", FromNative(arguments.operands[1]).c_str());
    return 2;
  }
  const char* codeText = arguments.operands.empty() ? nullptr : arguments.operands.front().c_str();
  char* end = nullptr;
  long code = codeText ? std::strtol(codeText, &end, 10) : -1;
  // strtol stops at the first character that is no digit, so "3x" leaves end at the x and is
  // refused. The null test must come first: without an operand strtol never ran and end is still
  // null.
  if (!codeText || *end != '\0' || code < 0 || code > 6) {
    console.err.Printf("usage: qvtool query [--utf8] [--records] CODE   (CODE 0 to 6)\n");
    return 2;
  }

  HWND running = FindWindowA(nullptr, kMainWindowTitle);
  if (!running) {
    console.err.Printf("qvtool query: no running copy of the program was found\n");
    return 1;
  }

  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const char* replyClass = "qvtool reply";
  Replies replies;
  // The last argument passes through a void pointer, which forgets its type, so the cast to
  // MessageTarget* has to happen here, before the conversion. The replies object is declared ahead
  // of the window and outlives it.
  HWND replyWindow = RegisterTargetClass(instance, WindowClassSpec{replyClass})
                         ? CreateWindowExA(0, replyClass, "qvtool", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                           static_cast<MessageTarget*>(&replies))
                         : nullptr;
  if (!replyWindow) {
    console.err.Printf("qvtool query: cannot create a window for the reply\n");
    return 1;
  }

  // The reply arrives as a sent message while this call waits, so it is handled inside it.
  DWORD_PTR result = 0;
  // wParam tells the running copy which window to reply to. SMTO_NORMAL lets this thread go on
  // handling sent messages while it waits; with a blocking wait the reply could not be delivered
  // to the window.
  LRESULT sent = SendMessageTimeoutA(running, kQueryMessage, reinterpret_cast<WPARAM>(replyWindow), code, SMTO_NORMAL,
                                     5000, &result);
  // The collected records live in replies, not in the window, so they can still be read below. The
  // window goes before any of the returns that follow.
  DestroyWindow(replyWindow);
  if (!sent && code != 1) {
    console.err.Printf("qvtool query: the running copy did not answer within 5 seconds\n");
    return 1;
  }
  if (!ExpectsReply(static_cast<int>(code))) {
    console.out.Printf("sent %ld\n", code);
    return 0;
  }
  // The call came back in time but brought no WM_COPYDATA record, which is a different failure
  // from the timeout above.
  if (replies.records.empty()) {
    console.err.Printf("qvtool query: no reply arrived\n");
    return 1;
  }
  int status = 0;
  // One reply may hold several records. A bad one sets status to 1, but the loop goes on and the
  // others are still printed.
  for (auto& [tag, bytes] : replies.records) {
    if (records)
      console.out.Printf("record %lu, %u bytes\n", static_cast<unsigned long>(tag),
                         static_cast<unsigned>(bytes.size()));
    switch (tag) {
      case 0:
        console.out.Printf("present (%u bytes)\n", static_cast<unsigned>(bytes.size()));
        break;
      case 2:
      case 3: {
        const DecodedPaneText pane = DecodePaneText(bytes);
        PrintText(console.out, pane.text);
        // wholeLength is set only for a cut text. The notice goes to the error output, so the
        // standard output holds just the pane text, and the exit status stays as it was.
        if (pane.wholeLength)
          console.err.Printf(
              "qvtool query: the pane text is cut after %u of its %u bytes (a reply carries at most %u)\n",
              static_cast<unsigned>(pane.text.size()), static_cast<unsigned>(*pane.wholeLength),
              static_cast<unsigned>(kMaxPaneTextRecord));
        break;
      }
      case 5:
      case 6: {
        std::vector<DecodedLink> links;
        if (!DecodeLinkBlock(bytes, links)) {
          console.err.Printf("qvtool query: malformed link block (%u bytes)\n", static_cast<unsigned>(bytes.size()));
          status = 1;
          // Leaves the switch, not the loop: the next record is still handled.
          break;
        }
        for (const DecodedLink& link : links) {
          console.out.Printf("%d %d %s\n", link.start, link.end, link.target.c_str());
        }
        break;
      }
      default:
        console.err.Printf("qvtool query: unexpected record %lu\n", static_cast<unsigned long>(tag));
        status = 1;
    }
  }
  return status;
}

#else

int RunQuery(const Arguments&, Console& console) {
  console.err.Printf("qvtool: 'query' needs the Windows build (qvtool.exe under Windows or Wine)\n");
  return 2;
}

#endif

}  // namespace qv::tool
