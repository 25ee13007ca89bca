// The main window's companions as its logic reaches them: the about window, the calendar, the
// settings dialog and the skin chooser. The Win32 layer implements it; tests use a double.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows/entry/EntryDialogModel.h"
#include "windows/settings/SettingsOwner.h"

namespace qv {

class CompanionWindows {
 public:
  virtual ~CompanionWindows() = default;
  virtual bool AboutOpen() = 0;
  virtual void OpenAbout() = 0;  // brings it to the front when it is already open
  virtual void CloseAbout() = 0;
  // The skin in use changed (another skin, another scale): an open about window takes its
  // place and size from it again.
  virtual void PlaceAbout() = 0;
  virtual void OpenCalendar() = 0;  // brings it to the front when it is already open
  // Runs the settings dialog modally over the main window; true on OK.
  virtual bool RunSettings(SettingsOwner& mainWindow) = 0;
  // Runs the skin chooser on the current skin path; the chosen path on OK.
  virtual std::optional<std::string> ChooseSkin(const std::string& current) = 0;
  // Runs the entry dialog modally on the state, which holds the user's fields on OK.
  virtual bool RunEntryDialog(EntryDialogState& state) = 0;
  // A question with Yes and No (true: Yes), and a message with OK, over the main window.
  virtual bool Ask(const std::string& text) = 0;
  virtual void Tell(const std::string& text) = 0;
  // The user's documents folder; empty when the system names none.
  virtual std::string DocumentsFolder() = 0;
  // Runs the import dialog over the given contacts and calendars (none: the user picks them
  // first); true when lines were written.
  virtual bool RunImport(const std::vector<std::string>& sources) = 0;
  // The modal window open over the main window (the top one, should it have opened another)
  // comes to the front.
  virtual void BringModalToFront() = 0;
};

}  // namespace qv
