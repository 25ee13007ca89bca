// The main window's companion windows as the Win32 layer provides them: the about window and
// the calendar live beside the main window; the settings dialog and the skin chooser run modally.
#pragma once

#include <shlobj.h>

#include "app/logic/CompanionWindows.h"
#include "app/logic/WindowSession.h"
#include "engine/ReminderCore.h"
#include "platform/win32/Win32OwnedDialogs.h"
#include "resources/StringIds.h"
#include "windows/about/win32/AboutWindow.h"
#include "windows/calendar/win32/CalendarWindow.h"
#include "windows/chooser/win32/SkinChooser.h"
#include "windows/entry/win32/EntryDialog.h"
#include "windows/import/win32/ImportDialog.h"
#include "windows/settings/win32/SettingsDialog.h"

namespace qv {

// Gives the logic its companion windows without showing it any Win32 type. The about window and
// the calendar are members and last as long as this object; the dialogs exist only during the call
// that runs them, and their result is its return value. Core and session are held or passed on by
// reference, so both must outlive it.
class Win32Companions final : public CompanionWindows {
 public:
  Win32Companions(HINSTANCE instance, HWND owner, ReminderCore& core, WindowSession& session)
      : instance_(instance),
        owner_(owner),
        core_(core),
        about_(instance, owner, core, session.TypedWord),
        calendar_(instance, owner, core) {}

  bool AboutOpen() override { return about_.IsOpen(); }
  void OpenAbout() override { about_.Open(); }
  void CloseAbout() override { about_.Close(); }
  void PlaceAbout() override { about_.Place(); }
  void OpenCalendar() override { calendar_.Open(); }
  bool RunSettings(SettingsOwner& mainWindow) override {
    return RunSettingsDialog(instance_, owner_, core_, mainWindow);
  }
  std::optional<std::string> ChooseSkin(const std::string& current) override {
    return RunSkinChooser(instance_, owner_, core_, current);
  }
  // The qv:: is needed: inside the class the bare name finds this one-parameter method, which
  // hides the free function.
  bool RunEntryDialog(EntryDialogState& state) override { return qv::RunEntryDialog(instance_, owner_, core_, state); }
  bool Ask(const std::string& text) override {
    // Only an explicit yes counts; a box that could not be shown returns 0 and so reads as no.
    return MessageBoxA(owner_, text.c_str(), core_.ResourceText(kStringProgramName).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  void Tell(const std::string& text) override {
    MessageBoxA(owner_, text.c_str(), core_.ResourceText(kStringProgramName).c_str(), MB_OK | MB_ICONWARNING);
  }
  std::string DocumentsFolder() override {
    char path[MAX_PATH];
    // SHGFP_TYPE_CURRENT asks for the folder's present place, even if the user has moved it, and
    // the function requires a buffer of MAX_PATH characters. On failure the result is an empty
    // string, which callers must expect.
    if (FAILED(SHGetFolderPathA(owner_, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
  }
  bool RunImport(const std::vector<std::string>& sources) override {
    return RunImportDialog(instance_, owner_, core_, sources);
  }
  void BringModalToFront() override { BringOwnedDialogToFront(owner_); }

 private:
  HINSTANCE instance_;
  HWND owner_;
  ReminderCore& core_;
  AboutWindow about_;
  CalendarWindow calendar_;
};

}  // namespace qv
