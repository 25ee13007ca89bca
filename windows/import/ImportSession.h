// The import dialog's model: the lines that the chosen sources give, each with its check box and
// the way the pane shows it today, the target file of each kind, the counts and the refusals;
// and the write of the checked lines when the user says OK.
#pragma once

#include <string>
#include <vector>

#include "import/ImportItems.h"

namespace qv {

class ReminderCore;
class FileSystem;

// The dialog's texts: built-in strings, or a language file's keys 8001 on while one is in use.
struct ImportTexts {
  std::string title;                 // key 8001
  std::string filter;                // key 8002, followed by "|*.vcf;*.ics||"
  std::string datesTarget;           // key 8003, "Даты — в файл:"
  std::string eventsTarget;          // key 8004
  std::string newFile;               // key 8005, after a target the import creates
  std::string counts;                // key 8006, a format of four %d: to add, present, past, refused
  std::string retireNote;            // key 8007, how a dated line is shown and retired
  std::string refusedTitle;          // key 8008
  std::vector<std::string> reasons;  // keys 8010 on, one per RefusalReason
  // The buttons: the settings dialog's keys 2001 and 2002; empty (the template's own texts)
  // while no language file gives them.
  std::string ok, cancel;
};

ImportTexts LoadImportTexts(const ReminderCore& core);

class ImportSession {
 public:
  struct Row {
    ImportLine line;
    std::string shown;  // as the pane shows the line today (or the line itself when it is not near)
    bool checked = true;
  };

  // documents: the user's documents folder, where new files go when the settings name none.
  ImportSession(ReminderCore& core, FileSystem& files, std::string documents);

  // Reads the sources; a file that cannot be read or is neither kind is one refusal.
  void Read(const std::vector<std::string>& sources);

  const std::vector<Row>& Rows() const { return rows_; }
  void SetChecked(size_t row, bool checked);
  const std::string& Target(ImportTarget kind) const { return kind == ImportTarget::Dates ? dates_ : events_; }
  // The target is not named in the settings yet: OK creates it and names it.
  bool TargetIsNew(ImportTarget kind) const { return kind == ImportTarget::Dates ? newDates_ : newEvents_; }
  // "Добавить: 3, уже есть: 2, прошедших: 1, отклонено: 1".
  std::string CountsText(const ImportTexts& texts) const;
  // One text per refusal: "name: reason (value)".
  std::vector<std::string> RefusalTexts(const ImportTexts& texts) const;

  // Appends the checked lines to their targets (a new target's folder is made and the file is
  // named in the settings); the panes are the caller's to refresh. False when a file could not
  // be written; the others are written still.
  bool Commit();

 private:
  std::string Shown(const std::string& line) const;

  ReminderCore& core_;
  FileSystem& files_;
  std::string documents_;
  std::string dates_, events_;
  bool newDates_ = false, newEvents_ = false;
  std::vector<Row> rows_;
  ImportResult result_;
  int held_ = 0;
};

}  // namespace qv
