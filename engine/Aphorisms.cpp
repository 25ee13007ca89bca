// The aphorism walk and the credits lines of the ticker.
#include "engine/Aphorisms.h"

#include "platform/FileSystem.h"
#include "text/FileText.h"

namespace qv {

std::string JoinAphorismFiles(FileSystem& files, const std::vector<std::string>& paths) {
  std::string joined;
  for (const std::string& path : paths) {
    std::string content;
    if (!files.ReadFile(path, content)) continue;
    content = FileText(std::move(content));
    if (content.empty()) continue;
    joined += content;
    joined += "\r\n";
  }
  return joined;
}

bool NextAphorismLine(std::string_view text, int& runPos, std::string& line) {
  const int length = static_cast<int>(text.size());
  if (length < 1) return false;
  // A pass visits each line at most once, plus the rest of the line it started in.
  size_t lineEnds = 0;
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lineEnds;
  int pos = runPos;
  for (size_t step = 0; step < lineEnds + 2; ++step) {
    if (pos < 0 || pos >= length) pos = 0;
    // A position on the LF of a line end (a text that changed since the position was saved)
    // has no rest of line to show: the next line follows.
    if (pos > 0 && text[pos] == '\n' && text[pos - 1] == '\r') ++pos;
    if (pos >= length) continue;
    size_t end = text.find("\r\n", static_cast<size_t>(pos));
    std::string_view piece;
    if (end == std::string_view::npos) {
      // The last line without CR LF: the next search starts again at the beginning (staying
      // here would show this line for ever).
      piece = text.substr(static_cast<size_t>(pos));
      pos = length;
    } else {
      piece = text.substr(static_cast<size_t>(pos), end - static_cast<size_t>(pos));
      pos = static_cast<int>(end) + 2;
    }
    if (!piece.empty() && piece.front() != ';') {
      line.assign(piece);
      runPos = pos;
      return true;
    }
  }
  return false;
}

std::string NextCreditsLine(std::string_view credits, int& position, bool& creditsMode) {
  if (position < 0 || static_cast<size_t>(position) > credits.size()) position = 0;
  size_t end = credits.find('\n', static_cast<size_t>(position));
  std::string line;
  if (end == std::string_view::npos) {
    line.assign(credits.substr(static_cast<size_t>(position)));
    creditsMode = false;
    position = 0;
  } else {
    line.assign(credits.substr(static_cast<size_t>(position), end - static_cast<size_t>(position)));
    position = static_cast<int>(end) + 1;
  }
  return line;
}

}  // namespace qv
