// The program's modal windows seen from their owner: the one open on top of a window, brought to
// the front, and the owner's enabled state kept across a modal window's run.
#pragma once

#include <windows.h>

namespace qv {

// Brings the last of the dialogs owned by owner (a dialog it owns, a dialog that one owns, ...)
// to the front; false when owner has no dialog open.
bool BringOwnedDialogToFront(HWND owner);

// A modal window enables its owner when it ends, even when the owner was disabled before it
// opened (by another modal window that is still open): this gives the owner back the state it
// had when this object was made.
class OwnerEnabledState {
 public:
  explicit OwnerEnabledState(HWND owner) : owner_(owner), enabled_(owner && IsWindowEnabled(owner)) {}
  ~OwnerEnabledState() {
    if (owner_ && IsWindow(owner_) && (IsWindowEnabled(owner_) != FALSE) != enabled_) EnableWindow(owner_, enabled_);
  }
  OwnerEnabledState(const OwnerEnabledState&) = delete;
  OwnerEnabledState& operator=(const OwnerEnabledState&) = delete;

 private:
  HWND owner_;
  bool enabled_;
};

}  // namespace qv
