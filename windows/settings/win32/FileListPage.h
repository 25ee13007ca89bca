// A file-list page of the settings dialog: the dates, events or aphorism files with their
// descriptions, edited on a working copy that only Commit writes back into the core.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/Win32Window.h"
#include "windows/settings/FileListModel.h"

namespace qv {

class ReminderCore;

enum class FileListTarget { Dates, Events, Aphorisms };

class FileListPage final : public DialogTarget {
 public:
  // The titles of the description and path columns; the filter as the dialog builds it,
  // "name|*.txt|name|*.*||". The working copy of the target list is made here.
  FileListPage(HINSTANCE instance, ReminderCore& core, FileListTarget target, std::string descriptionTitle,
               std::string pathTitle, std::string filter);
  ~FileListPage() override;
  FileListPage(const FileListPage&) = delete;
  FileListPage& operator=(const FileListPage&) = delete;

  // Creates the page from its template as a hidden child of the dialog; null on failure.
  HWND Create(HWND dialog);
  HWND Window() const { return hwnd_; }
  // Empties the core's list and appends the working copy in order (the dialog's OK).
  void Commit();

 private:
  HINSTANCE instance_;
  ReminderCore& core_;
  FileListTarget target_;
  std::string descriptionTitle_;
  std::string pathTitle_;
  std::string filter_;
  HWND hwnd_ = nullptr;

  INT_PTR InitDialog(HWND hwnd) override;
  INT_PTR HandleDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog();
  void Fill();
  void AddFiles();
  void RemoveSelected();
  void OpenSelected();

  FileListModel model_;
  // Owned by the page, destroyed with it; null when the program has no such icon.
  HICON addIcon_ = nullptr;
  HICON removeIcon_ = nullptr;
  HICON openIcon_ = nullptr;
};

}  // namespace qv
