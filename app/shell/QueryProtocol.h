// The records the main window exchanges with other processes: the command line handed over by a
// second copy, and the query protocol's codes and reply records. Platform-free.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/MessagePane.h"

namespace qv {

inline constexpr char kMainWindowTitle[] = "Afx Q!v";
inline constexpr unsigned kQueryMessage = 1026;  // WM_USER + 2
inline constexpr unsigned long kInterInstanceTag = 1;

enum class QueryCode : int {
  Presence = 0,
  Close = 1,
  DatesText = 2,
  EventsText = 3,
  Refresh = 4,
  DatesLinks = 5,
  EventsLinks = 6,
};

// A payload arriving from another process is copied out within its declared size; a payload
// larger than any command line could be is refused.
inline constexpr size_t kMaxPayload = 64 * 1024;
std::optional<std::string> CopyPayload(const void* data, size_t size);

// The arguments of a command line as the system's rules split them: blanks separate them
// outside double quotes; 2n backslashes before a quote give n backslashes and the quote opens or
// closes a quoted part, 2n + 1 give n backslashes and a literal quote; "" inside a quoted part
// is a literal quote; other backslashes stand as they are.
std::vector<std::string> SplitArguments(const std::string& commandLine);

// What the program does with a command line: its own at start, or one handed over by a second
// copy.
struct HandOver {
  bool ignore = true;    // empty, or holds "/daily"
  std::string skinPath;  // the arguments joined by blanks, every double quote left removed
};
HandOver InterpretHandOver(const std::string& payload);

// Link block: per link a 4-byte little-endian start, a 4-byte little-endian end, the target and
// a NUL; one further NUL after the last.
std::string EncodeLinkBlock(const std::vector<PaneLink>& links);

struct DecodedLink {
  int start = 0;
  int end = 0;
  std::string target;
};
// False when the block is not of that form (qvtool says so).
bool DecodeLinkBlock(const std::string& block, std::vector<DecodedLink>& out);

// The largest pane text record sent: the receiving side must be able to take it, and under
// Wine a sent message's data ends a little short of 2 MiB (larger ones never arrive).
inline constexpr size_t kMaxPaneTextRecord = 2000000;

// The pane text as sent: the text and its terminating NUL. A text too long for the record is cut
// after its last whole line that fits, and the record says so: after the NUL follow the whole
// text's length in decimal digits and a second NUL.
std::string EncodePaneText(const std::string& text);

struct DecodedPaneText {
  std::string text;
  std::optional<size_t> wholeLength;  // set when the text was cut
};
DecodedPaneText DecodePaneText(const std::string& record);

}  // namespace qv
