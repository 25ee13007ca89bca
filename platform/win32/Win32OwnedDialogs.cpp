// Finding the dialog open on top of a window among the windows of this thread.
#include "platform/win32/Win32OwnedDialogs.h"

#include <cstring>

namespace qv {
namespace {

struct OwnedSearch {
  HWND owner;
  HWND found = nullptr;
};

// Dialogs of every kind the program opens (its own, the file and folder dialogs, message boxes)
// are of the system's dialog class; the tooltips the main window owns are not.
BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<OwnedSearch*>(parameter);
  char name[16] = {};
  if (GetWindow(window, GW_OWNER) != search->owner || !IsWindowVisible(window) ||
      GetClassNameA(window, name, sizeof name) == 0 || std::strcmp(name, "#32770") != 0)
    return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

bool BringOwnedDialogToFront(HWND owner) {
  HWND top = nullptr;
  // Up the chain: the settings dialog, a file dialog over it, a message box over that.
  for (HWND at = owner;;) {
    OwnedSearch search{at};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found) break;
    top = at = search.found;
  }
  if (!top) return false;
  BringWindowToTop(top);
  SetForegroundWindow(top);
  return true;
}

}  // namespace qv
