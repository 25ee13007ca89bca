// qvtool query CODE: asks a running copy over the query protocol and prints its answer.
// Works in the Windows build (under Windows or Wine); the running copy is found by its title.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/QueryProtocol.h"
#include "text/Cp1251.h"
#include "tools/qvtool/Commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace qv::tool {

#ifdef _WIN32
namespace {

struct Replies {
  std::vector<std::pair<ULONG_PTR, std::string>> records;
};

LRESULT CALLBACK ReplyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    auto* replies = reinterpret_cast<Replies*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (replies && record) {
      // Copied while the message is handled: the sender's memory is gone afterwards.
      std::string bytes;
      if (record->lpData && record->cbData) bytes.assign(static_cast<const char*>(record->lpData), record->cbData);
      replies->records.emplace_back(record->dwData, bytes);
    }
    return TRUE;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool ExpectsReply(int code) { return code == 0 || code == 2 || code == 3 || code == 5 || code == 6; }

void PrintText(const std::string& text, bool utf8) {
  std::string out = utf8 ? Cp1251ToUtf8(text) : text;
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (out.empty() || out.back() != '\n') std::fputc('\n', stdout);
}

}  // namespace

int RunQuery(int argc, char** argv) {
  bool utf8 = false;
  bool records = false;
  const char* codeText = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--utf8") == 0) {
      utf8 = true;
    } else if (std::strcmp(argv[i], "--records") == 0) {
      records = true;
    } else if (!codeText) {
      codeText = argv[i];
    } else {
      std::fprintf(stderr, "qvtool query: unexpected argument '%s'\n", argv[i]);
      return 2;
    }
  }
  char* end = nullptr;
  long code = codeText ? std::strtol(codeText, &end, 10) : -1;
  if (!codeText || *end != '\0' || code < 0 || code > 6) {
    std::fprintf(stderr, "usage: qvtool query [--utf8] [--records] CODE   (CODE 0 to 6)\n");
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);

  HWND running = FindWindowA(nullptr, kMainWindowTitle);
  if (!running) {
    std::fprintf(stderr, "qvtool query: no running copy of the program was found\n");
    return 1;
  }

  WNDCLASSA wc{};
  wc.lpfnWndProc = ReplyWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "qvtool reply";
  RegisterClassA(&wc);
  HWND replyWindow = CreateWindowExA(0, wc.lpszClassName, "qvtool", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     wc.hInstance, nullptr);
  if (!replyWindow) {
    std::fprintf(stderr, "qvtool query: cannot create a window for the reply\n");
    return 1;
  }
  Replies replies;
  SetWindowLongPtrA(replyWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&replies));

  // The reply arrives as a sent message while this call waits, so it is handled inside it.
  DWORD_PTR result = 0;
  LRESULT sent = SendMessageTimeoutA(running, kQueryMessage, reinterpret_cast<WPARAM>(replyWindow), code,
                                     SMTO_NORMAL, 5000, &result);
  DestroyWindow(replyWindow);
  if (!sent && code != 1) {
    std::fprintf(stderr, "qvtool query: the running copy did not answer within 5 seconds\n");
    return 1;
  }
  if (!ExpectsReply(static_cast<int>(code))) {
    std::printf("sent %ld\n", code);
    return 0;
  }
  if (replies.records.empty()) {
    std::fprintf(stderr, "qvtool query: no reply arrived\n");
    return 1;
  }
  int status = 0;
  for (auto& [tag, bytes] : replies.records) {
    if (records) std::printf("record %lu, %u bytes\n", static_cast<unsigned long>(tag), static_cast<unsigned>(bytes.size()));
    switch (tag) {
      case 0:
        std::printf("present (%u bytes)\n", static_cast<unsigned>(bytes.size()));
        break;
      case 2:
      case 3:
        PrintText(bytes.substr(0, bytes.find('\0')), utf8);
        break;
      case 5:
      case 6: {
        std::vector<DecodedLink> links;
        if (!DecodeLinkBlock(bytes, links)) {
          std::fprintf(stderr, "qvtool query: malformed link block (%u bytes)\n", static_cast<unsigned>(bytes.size()));
          status = 1;
          break;
        }
        for (const DecodedLink& link : links) {
          std::string target = utf8 ? Cp1251ToUtf8(link.target) : link.target;
          std::printf("%d %d %s\n", link.start, link.end, target.c_str());
        }
        break;
      }
      default:
        std::fprintf(stderr, "qvtool query: unexpected record %lu\n", static_cast<unsigned long>(tag));
        status = 1;
    }
  }
  return status;
}

#else

int RunQuery(int, char**) {
  std::fprintf(stderr, "qvtool: 'query' needs the Windows build (qvtool.exe under Windows or Wine)\n");
  return 2;
}

#endif

}  // namespace qv::tool
