// The entry dialog's writes: every one goes through EditUserFile or AppendEntryLine, the same
// path as the done marks.
#include "windows/entry/EntryFiles.h"

#include "platform/FileSystem.h"
#include "resources/StringIds.h"

namespace qv {

// Lists the files an entry can go to, traces a pane line back to its place in a file, and carries
// out the add, change and remove. A target is known by its index in the list built here, dates
// files first, and DefaultTarget returns such an index. A change or removal starts from an
// EntryOrigin, whose offset and old text go along with the edit. Each write reports an
// EditOutcome, which EditOutcomeText turns into a message id.
std::vector<EntryTarget> EntryTargets(const FileLists& lists) {
  std::vector<EntryTarget> targets;
  for (const DateFileEntry& f : lists.DatesFiles) targets.push_back(EntryTarget{f.path, false});
  for (const DateFileEntry& f : lists.EventsFiles) targets.push_back(EntryTarget{f.path, true});
  return targets;
}

int DefaultTarget(const std::vector<EntryTarget>& targets, EntryKind kind) {
  const bool events = KindBelongsToEvents(kind);
  // With two dates files and one events file, a planned event gets index 2 and any other kind
  // index 0.
  for (size_t k = 0; k < targets.size(); ++k)
    if (targets[k].eventsFile == events) return static_cast<int>(k);
  return targets.empty() ? -1 : 0;
}

std::string NewEntryFilePath(const std::string& documents, bool eventsFile, char separator) {
  std::string path = documents;
  if (!path.empty() && path.back() != separator) path += separator;
  path += "QUILLET! vespera";
  path += separator;
  path += eventsFile ? "events.txt" : "dates.txt";
  return path;
}

bool OriginOfPaneLine(const MessagePane& pane, int lineIndex, const std::vector<DateFileEntry>& list, bool eventsFile,
                      FileSystem& files, EntryOrigin& origin) {
  if (lineIndex < 0 || static_cast<size_t>(lineIndex) >= pane.lines.size()) return false;
  const PaneLine& line = pane.lines[static_cast<size_t>(lineIndex)];
  // The file number indexes list, so the caller must pass the list the pane was composed from,
  // with the matching eventsFile.
  if (line.file < 0 || static_cast<size_t>(line.file) >= list.size() || line.sourceOffset < 0) return false;
  EntryOrigin found;
  found.file = EntryTarget{list[static_cast<size_t>(line.file)].path, eventsFile};
  found.offset = line.sourceOffset;
  if (!ReadLineAt(files, found.file.path, found.offset, found.lineText)) return false;
  // The offset alone proves little once the file has been edited: another line may now start
  // there. The hash kept with the pane line tells whether it is still the same text.
  if (LineHash(found.lineText) != line.lineHash) return false;
  // Assigned only after every check, so a false return leaves the caller's origin untouched.
  origin = std::move(found);
  return true;
}

EditOutcome AddEntry(FileSystem& files, const EntryTarget& target, const std::string& line) {
  return AppendEntryLine(files, target.path, line);
}

EditOutcome ChangeEntry(FileSystem& files, const EntryOrigin& origin, const EntryTarget& target,
                        const std::string& line) {
  if (target.path == origin.file.path) {
    return EditUserFile(files, origin.file.path,
                        {LineEdit{LineEditKind::Replace, origin.offset, origin.lineText, line}}, false);
  }
  // Moved to another file: the old line must still stand before anything is written, so that
  // a refusal leaves both files as they were.
  std::string now;
  if (!ReadLineAt(files, origin.file.path, origin.offset, now) || now != origin.lineText) return EditOutcome::LineMoved;
  // Appending comes before removing, so a failed append leaves the old line in its file and the
  // entry is not lost.
  const EditOutcome added = AppendEntryLine(files, target.path, line);
  if (added != EditOutcome::Written) return added;
  return RemoveEntry(files, origin);
}

EditOutcome RemoveEntry(FileSystem& files, const EntryOrigin& origin) {
  return EditUserFile(files, origin.file.path, {LineEdit{LineEditKind::Remove, origin.offset, origin.lineText, {}}},
                      false);
}

int EditOutcomeText(EditOutcome outcome) {
  switch (outcome) {
    case EditOutcome::Written:
      return 0;
    case EditOutcome::Unchanged:
    case EditOutcome::LineMoved:
      return kStringEntryLineMoved;
    case EditOutcome::Unreadable:
      return kStringEntryFileUnreadable;
    case EditOutcome::NotWritten:
      return kStringEntryFileNotWritten;
  }
  return 0;
}

}  // namespace qv
