// Composition of one message pane from a list of date files: the order of the lines, their
// layout in every mode, the plural and ordinal rules, the link markup and the today title.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CalendarDate.h"
#include "engine/DateFileEntry.h"
#include "engine/EngineWords.h"
#include "engine/LanguageState.h"
#include "engine/LinkMarkup.h"
#include "engine/MessagePane.h"
#include "engine/Settings.h"

namespace qv {

class FileSystem;

// Everything one composition reads besides the file list; the core builds it from its members.
struct ComposeContext {
  ComposeContext(const EngineWords& w, FileSystem& f, CalendarDate day, std::vector<TodayEntry>& entries)
      : words(w), files(f), today(day), todayEntries(entries) {}

  const EngineWords& words;
  FileSystem& files;
  CalendarDate today;
  std::vector<TodayEntry>& todayEntries;  // appended to
  bool shortFormat = false;
  bool showDay = false;
  int dateOrder = 0;  // 0 = day first
  bool noYesterday = false;
  bool thousand = false;
  bool languageInUse = false;
  std::optional<std::string> titleWord;  // the language file's word for the title, if it has one
};

// The context of a composition for today from the settings and the language in use.
ComposeContext MakeComposeContext(const Settings& settings, const LanguageState& language, FileSystem& files,
                                  CalendarDate today, std::vector<TodayEntry>& todayEntries, bool shortFormat);

// Fills the pane's text, links, lines and colour entries from the files of list and
// extends title; returns the number of today lines. The caller empties pane.text and title.
int ComposeList(const ComposeContext& context, std::vector<DateFileEntry>& list, MessagePane& pane, std::string& title,
                int defaultPeriod);

// The index of the first rule whose pattern matches n, or 0 when none does.
int RuleMatch(const std::vector<Rule>& rules, int n);

}  // namespace qv
