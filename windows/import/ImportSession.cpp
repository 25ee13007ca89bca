// The import dialog's model over the import floor and the engine's own composition.
#include "windows/import/ImportSession.h"

#include <cstdio>

#include "engine/OneLineCompose.h"
#include "engine/ReminderCore.h"
#include "import/ImportSource.h"
#include "import/ImportTargets.h"
#include "platform/Clock.h"
#include "resources/StringIds.h"
#include "text/FileText.h"

namespace qv {
namespace {

// Turns contact and calendar sources into checkable rows and, on Commit, appends the checked ones
// to the dates and events files. The constructor fixes both targets, Read fills rows_, held_ and
// result_, and SetChecked then changes only the check marks. Read has to run before rows, counts
// or refusals are asked for, and Commit works from the same rows_. Most texts come from the
// language file first and from the built-in strings where it lacks the key.
std::string Choose(const ReminderCore& core, int stringId, int languageKey) {
  std::string text;
  if (core.Language.Text.FindText(languageKey, text)) return text;
  return core.ResourceText(stringId);
}

// The date comes from the core's clock port, so the import options and the preview in Shown take
// their day from one clock.
CalendarDate Today(const ReminderCore& core) {
  const LocalTime now = core.Ports().clock->Now();
  return CalendarDate::FromYmd(now.year, now.month, now.day);
}

}  // namespace

ImportTexts LoadImportTexts(const ReminderCore& core) {
  ImportTexts t;
  t.title = Choose(core, kStringImportTitle, 8001);
  // The patterns are added here, so a translation supplies only the description before the first
  // bar.
  t.filter = Choose(core, kStringImportFilter, 8002) + "|*.vcf;*.ics||";
  t.datesTarget = Choose(core, kStringImportDatesTarget, 8003);
  t.eventsTarget = Choose(core, kStringImportEventsTarget, 8004);
  t.newFile = Choose(core, kStringImportNewFile, 8005);
  t.counts = Choose(core, kStringImportCounts, 8006);
  t.retireNote = Choose(core, kStringImportRetireNote, 8007);
  t.refusedTitle = Choose(core, kStringImportRefusedTitle, 8008);
  core.Language.Text.FindText(2001, t.ok);
  core.Language.Text.FindText(2002, t.cancel);
  // String ids and keys run in step: k = 2 takes kStringImportNoName + 2 and key 8012.
  // RefusalTexts picks a reason by its enumerator, so ids, keys and RefusalReason must keep one
  // order without gaps.
  for (int k = 0; k <= kStringImportUnreadableSource - kStringImportNoName; ++k) {
    t.reasons.push_back(Choose(core, kStringImportNoName + k, 8010 + k));
  }
  return t;
}

ImportSession::ImportSession(ReminderCore& core, FileSystem& files, std::string documents)
    : core_(core), files_(files), documents_(std::move(documents)) {
  // ASCII names: the program's file calls are in the ANSI code page, which has no Cyrillic on a
  // Windows of another language.
  const std::string folder = documents_ + "\\QUILLET! vespera\\";
  // A target is new when the settings list no file of its kind; otherwise the lines go to the
  // first file listed.
  newDates_ = core_.Files.DatesFiles.empty();
  newEvents_ = core_.Files.EventsFiles.empty();
  dates_ = newDates_ ? folder + "dates.txt" : core_.Files.DatesFiles.front().path;
  events_ = newEvents_ ? folder + "events.txt" : core_.Files.EventsFiles.front().path;
}

void ImportSession::Read(const std::vector<std::string>& sources) {
  ImportOptions options;
  options.today = Today(core_);
  options.anniversaryLabel = core_.ResourceText(kStringImportAnniversary);
  std::string label;
  if (core_.Language.Text.FindText(8009, label)) options.anniversaryLabel = label;
  for (const std::string& source : sources) {
    std::string bytes;
    // A source that fails becomes a refusal and the loop goes on, so the others still add to the
    // same result_.
    if (!files_.ReadFile(source, bytes) || !ImportSource(bytes, core_.Language.Words, options, result_)) {
      result_.refused.push_back({source, 0, RefusalReason::UnreadableSource, ""});
    }
  }
  // Each target's lines are checked against what the file holds now and against each other.
  for (ImportTarget kind : {ImportTarget::Dates, ImportTarget::Events}) {
    std::string bytes, text;
    // A target that cannot be read leaves text empty, and the lines are then compared only with
    // each other.
    if (files_.ReadFile(Target(kind), bytes)) text = FileText(bytes);
    std::vector<std::string> lines;
    std::vector<const ImportLine*> from;
    for (const ImportLine& l : result_.lines) {
      if (l.target != kind) continue;
      lines.push_back(l.line);
      // These pointers stay valid because result_.lines no longer grows once the sources are read.
      from.push_back(&l);
    }
    const std::vector<bool> held = AlreadyHeld(text, lines, core_.Language.Words);
    for (size_t k = 0; k < lines.size(); ++k) {
      if (held[k]) {
        ++held_;
        continue;
      }
      // Each row copies its line and starts checked; the dates rows come before the events rows.
      rows_.push_back({*from[k], Shown(lines[k]), true});
    }
  }
}

// Composes the line as a one-line file of its own and keeps the first line of the result; an empty
// result falls back to the line as written.
std::string ImportSession::Shown(const std::string& line) const {
  OneLineFile file(line);
  std::vector<TodayEntry> today;
  ComposeContext context(core_.Language.Words, file, Today(core_), today);
  context.showDay = core_.Settings.ShowDay != 0;
  context.thousand = core_.Settings.Thousand != 0;
  // Far enough ahead that every yearly line is near; a line further off shows as written.
  const std::string text = ComposeOneLine(context, 366);
  std::string shown = text.substr(0, text.find("\r\n"));
  // A today line's check mark is the dialog's own check box.
  if (!today.empty() && !shown.empty() && (shown[0] == '+' || shown[0] == '-')) shown.erase(0, 1);
  return shown.empty() ? line : shown;
}

void ImportSession::SetChecked(size_t row, bool checked) {
  if (row < rows_.size()) rows_[row].checked = checked;
}

// The number to add is counted anew from rows_ at each call, so it follows SetChecked; the other
// three are settled by Read.
std::string ImportSession::CountsText(const ImportTexts& texts) const {
  int checked = 0;
  for (const Row& r : rows_) checked += r.checked ? 1 : 0;
  char text[512];
  std::snprintf(text, sizeof text, texts.counts.c_str(), checked, held_, result_.pastEvents,
                static_cast<int>(result_.refused.size()));
  return text;
}

std::vector<std::string> ImportSession::RefusalTexts(const ImportTexts& texts) const {
  std::vector<std::string> out;
  for (const ImportRefusal& r : result_.refused) {
    const size_t reason = static_cast<size_t>(r.reason);
    std::string text = r.what.empty() ? std::string() : r.what + ": ";
    text += reason < texts.reasons.size() ? texts.reasons[reason] : std::string();
    if (!r.detail.empty()) text += " (" + r.detail + ")";
    out.push_back(text);
  }
  return out;
}

bool ImportSession::Commit() {
  bool all = true;
  for (ImportTarget kind : {ImportTarget::Dates, ImportTarget::Events}) {
    std::vector<std::string> lines;
    for (const Row& r : rows_) {
      if (r.checked && r.line.target == kind) lines.push_back(r.line.line);
    }
    // With nothing checked for this kind, neither its folder nor its file is touched.
    if (lines.empty()) continue;
    if (TargetIsNew(kind)) files_.CreateFolder(documents_ + "\\QUILLET! vespera");
    int added = 0;
    if (!AppendEntryLines(Target(kind), lines, core_.Language.Words, files_, added)) {
      all = false;
      continue;
    }
    // The settings name a new file only after its lines were written, so a failed write adds no
    // entry.
    if (TargetIsNew(kind)) {
      std::vector<DateFileEntry>& list = kind == ImportTarget::Dates ? core_.Files.DatesFiles : core_.Files.EventsFiles;
      list.emplace_back();
      list.back().path = Target(kind);
    }
  }
  return all;
}

}  // namespace qv
