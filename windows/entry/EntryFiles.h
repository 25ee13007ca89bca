// Where the entry dialog writes: the dates and events files the settings name, the line of a
// pane a change or removal starts from, and the add, change and remove themselves, each through
// the one edit of a user's file.
#pragma once

#include <string>
#include <vector>

#include "engine/DateFileEntry.h"
#include "engine/FileLists.h"
#include "engine/MessagePane.h"
#include "engine/UserFileEdit.h"
#include "windows/entry/EntryForm.h"

namespace qv {

class FileSystem;

struct EntryTarget {
  std::string path;
  bool eventsFile = false;
};

// The line a change or removal starts from, as read from its file just now.
struct EntryOrigin {
  EntryTarget file;
  int offset = 0;        // of the line in the file's bytes
  std::string lineText;  // program text
};

// Every dates file, then every events file, of the lists.
std::vector<EntryTarget> EntryTargets(const FileLists& lists);

// The target a kind goes to first: a planned event the first events file, any other kind the
// first dates file; the first of the other list when its own is empty; -1 when both are.
int DefaultTarget(const std::vector<EntryTarget>& targets, EntryKind kind);

// The file offered when the settings name none: "QUILLET! vespera\dates.txt" (or events.txt)
// in the documents folder, whose name is plain ASCII on every system.
std::string NewEntryFilePath(const std::string& documents, bool eventsFile, char separator);

// The origin of the pane's logical line lineIndex: its file of list and its entry line, read
// again. False for a line of no file, and for one whose file no longer holds it there.
bool OriginOfPaneLine(const MessagePane& pane, int lineIndex, const std::vector<DateFileEntry>& list, bool eventsFile,
                      FileSystem& files, EntryOrigin& origin);

EditOutcome AddEntry(FileSystem& files, const EntryTarget& target, const std::string& line);
// In its own file the line is replaced where it stands; into another file it is appended there
// and then removed from its own.
EditOutcome ChangeEntry(FileSystem& files, const EntryOrigin& origin, const EntryTarget& target,
                        const std::string& line);
EditOutcome RemoveEntry(FileSystem& files, const EntryOrigin& origin);

// The string-table id of the message for an outcome that wrote nothing; 0 for Written.
int EditOutcomeText(EditOutcome outcome);

}  // namespace qv
