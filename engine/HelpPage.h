// The help page beside the program, and the section of it in the interface's language: the page
// opens with its Russian half; with a language file in use, the English half is the one to read.
#pragma once

#include <string>

namespace qv {

class ReminderCore;

struct HelpPage {
  std::string path;
  std::string section;  // the anchor to open the page at; empty: its top
};

inline constexpr char kEnglishHelpSection[] = "en";

HelpPage HelpPageFor(const ReminderCore& core);

}  // namespace qv
