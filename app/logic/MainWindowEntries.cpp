// The main window's entry commands: add (the menu, Insert, a day of the calendar), and change
// and remove from a pane line's menu; each written through the one edit of a user's file.
#include <algorithm>

#include "app/logic/CompanionWindows.h"
#include "app/logic/MainWindowLogic.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// The string-table text with its "%s" replaced by the arguments in turn.
std::string Filled(std::string text, std::initializer_list<std::string> arguments) {
  size_t from = 0;
  for (const std::string& argument : arguments) {
    const size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, argument);
    from = at + argument.size();
  }
  return text;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// A question or a message box is a modal window too: the countdown holds under it, and a second
// modal window is not opened over it.
bool MainWindowLogic::Ask(const std::string& text) {
  if (!BeginModal()) return false;
  const bool yes = companions_.Ask(text);
  EndModal();
  return yes;
}

void MainWindowLogic::Tell(const std::string& text) {
  if (!BeginModal()) return;
  companions_.Tell(text);
  EndModal();
}

void MainWindowLogic::AfterEntryWrite(EditOutcome outcome, const std::vector<std::string>& written) {
  if (outcome != EditOutcome::Written) Tell(core_.LanguageText(EditOutcomeText(outcome)));
  WatchNamedFiles();  // a file made just now is watched too
  fileWatch_.NoteOwnWrite(written);
  RecomposeForChangedFiles();
}

void MainWindowLogic::AddEntryOn(CalendarDate day) {
  if (!day.IsValid()) {
    const LocalTime now = core_.Ports().clock->Now();
    day = CalendarDate::FromYmd(now.year, now.month, now.day);
  }
  if (!BeginModal()) return;
  EntryDialogState state = NewEntryState(core_.Files, day);
  const bool ok = companions_.RunEntryDialog(state);
  EndModal();
  if (!ok) return;
  EntryTarget target;
  if (state.target >= 0 && static_cast<size_t>(state.target) < state.targets.size()) {
    target = state.targets[static_cast<size_t>(state.target)];
  } else {
    // No file named: one in the documents folder, named in the settings once the user agrees.
    const std::string documents = companions_.DocumentsFolder();
    if (documents.empty()) return;
    target.eventsFile = KindBelongsToEvents(state.fields.kind);
    target.path = NewEntryFilePath(documents, target.eventsFile, '\\');
    if (!Ask(Filled(core_.LanguageText(kStringEntryNoFile), {target.path}))) return;
    core_.Ports().files->CreateFolder(FolderOf(target.path));
    DateFileEntry named;
    named.path = target.path;
    (target.eventsFile ? core_.Files.EventsFiles : core_.Files.DatesFiles).push_back(named);
  }
  AfterEntryWrite(AddEntry(*core_.Ports().files, target, EntryLine(state.fields, core_.Language.Words)), {target.path});
}

bool MainWindowLogic::OriginAt(PaneId id, int line, EntryOrigin& origin) {
  const bool events = id == PaneId::Events;
  FrameGuard guard(frameLock_);
  return OriginOfPaneLine(Pane(id), line, events ? core_.Files.EventsFiles : core_.Files.DatesFiles, events,
                          *core_.Ports().files, origin);
}

void MainWindowLogic::ChangeEntryAt(PaneId id, int line) {
  EntryOrigin origin;
  if (!OriginAt(id, line, origin)) {
    AfterEntryWrite(EditOutcome::LineMoved, {});
    return;
  }
  const std::optional<EntryFields> fields =
      ReadEntryLine(origin.lineText, core_.Language.Words, origin.file.eventsFile);
  if (!fields) return;  // a date part no kind of the dialog writes: edited in the file itself
  EntryDialogState state;
  state.fields = *fields;
  state.targets = EntryTargets(core_.Files);
  state.changing = true;
  state.targetChosen = true;
  const auto own = std::find_if(state.targets.begin(), state.targets.end(), [&](const EntryTarget& t) {
    return t.path == origin.file.path && t.eventsFile == origin.file.eventsFile;
  });
  state.target = own == state.targets.end() ? -1 : static_cast<int>(own - state.targets.begin());
  if (!BeginModal()) return;
  const bool ok = companions_.RunEntryDialog(state);
  EndModal();
  if (!ok || state.target < 0 || static_cast<size_t>(state.target) >= state.targets.size()) return;
  const EntryTarget& target = state.targets[static_cast<size_t>(state.target)];
  AfterEntryWrite(ChangeEntry(*core_.Ports().files, origin, target, EntryLine(state.fields, core_.Language.Words)),
                  {origin.file.path, target.path});
}

void MainWindowLogic::RemoveEntryAt(PaneId id, int line) {
  EntryOrigin origin;
  if (!OriginAt(id, line, origin)) {
    AfterEntryWrite(EditOutcome::LineMoved, {});
    return;
  }
  const bool yes = Ask(Filled(core_.LanguageText(kStringEntryRemoveAsk), {origin.lineText, origin.file.path}));
  if (yes) AfterEntryWrite(RemoveEntry(*core_.Ports().files, origin), {origin.file.path});
}

}  // namespace qv
