// The ticker's aphorisms: the joined text of the aphorism files, the walk through its lines
// that survives the program's end as a position, and the credits text handed out line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class FileSystem;

// All aphorism files joined, in list order. A file that cannot be read is skipped; each text
// is converted to program text (FileText: any encoding and line ends, cut at its first zero)
// and, when not empty, gets CR LF appended (so a file ending
// with CR LF gains an empty line, which the walk skips).
std::string JoinAphorismFiles(FileSystem& files, const std::vector<std::string>& paths);

// The next aphorism of text from runPos on: the rest of the line runPos points into, then
// the following lines, wrapping to the first after the last; empty lines and lines beginning
// with ";" are skipped. runPos moves past the line taken. A position outside the text starts
// again at the beginning. False when no line of the text qualifies: the search ends after one
// full pass over the text, and line is untouched then.
bool NextAphorismLine(std::string_view text, int& runPos, std::string& line);

// The ticker over one run: the text it shows, and the credits when it goes through them line
// by line in place of the aphorisms.
struct TickerState {
  std::string Text;
  bool CreditsMode = false;
  int CreditsPosition = 0;
};

// The credits line at position in credits (lines separated by LF) and the position after it.
// The last line switches creditsMode off and sets position back to 0.
std::string NextCreditsLine(std::string_view credits, int& position, bool& creditsMode);

}  // namespace qv
