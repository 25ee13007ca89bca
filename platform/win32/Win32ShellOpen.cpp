// Opening a local page at a section through the .html association's command.
#include "platform/win32/Win32ShellOpen.h"

#include "platform/win32/Win32LateBound.h"

namespace qv {
namespace {

constexpr int kAssociatedCommand = 1;  // ASSOCSTR_COMMAND

bool Unreserved(unsigned char c) {
  // Slash and colon pass so that the folders and the drive stay readable in the URL. The percent
  // sign does not, so one in a file name becomes %25 and is not taken for an escape.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/' || c == ':';
}

// The ANSI text as UTF-8, as URLs carry non-ASCII characters.
std::string Utf8Of(const std::string& ansi) {
  // The first call only measures. An empty path measures 0 and comes back as it is.
  const int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  if (wide <= 0) return ansi;
  std::wstring text(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), text.data(), wide);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return ansi;
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

bool RunCommand(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  // Closing both handles does not end the new process; it only gives up this program's hold on it.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

std::string FileUrl(const std::string& path, const std::string& section) {
  static const char digits[] = "0123456789ABCDEF";
  std::string url = "file:///";
  for (const char c : Utf8Of(path)) {
    // Where char is signed, bytes above 127 are negative and would index before the digits. As
    // unsigned, byte 0xC3 gives 12 and 3, hence %C3.
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\') {
      url.push_back('/');
    } else if (Unreserved(b)) {
      url.push_back(c);
    } else {
      url.push_back('%');
      url.push_back(digits[b >> 4]);
      url.push_back(digits[b & 15]);
    }
  }
  if (!section.empty()) url.append("#").append(section);
  return url;
}

void OpenPageAt(const std::string& path, const std::string& section) {
  if (!section.empty()) {
    char command[2048];
    DWORD length = sizeof command;
    if (SUCCEEDED(late::AssocQueryStringA(0, kAssociatedCommand, ".html", "open", command, &length))) {
      std::string line = command;
      const std::string url = FileUrl(path, section);
      size_t at = line.find("%1");
      if (at == std::string::npos) at = line.find("%L");
      if (at == std::string::npos) {
        line.append(" \"").append(url).append("\"");
      } else {
        line.replace(at, 2, url);
      }
      if (RunCommand(line)) return;
    }
  }
  // Reached with an empty section, without an associated command, or when that command did not
  // start.
  OpenWithShell(path);
}

}  // namespace qv
