// The working copy behind a file-list page of the settings dialog: the full paths of the dates,
// events or aphorism files, with each file's description, edited until Commit writes them back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateFileEntry.h"

namespace qv {

class FileSystem;

// The description a list file gives itself: the text just after the first occurrence of
// marker up to the first CR LF after it, or to the end when there is none, taken as it is.
// Empty without the marker. The text is cut at its first zero byte first, as every file is.
std::string DescriptionInText(std::string_view text, const std::string& marker);
// As DescriptionInText on the file's whole content converted to program text (any encoding
// and line ends); empty when the file cannot be read.
std::string DescribeFile(FileSystem& files, const std::string& path, const std::string& marker);

// The full paths in the buffer a multi-select open-file dialog (explorer style) fills: either
// one full path, or the folder followed by the names chosen in it, each ended by a zero byte
// and the whole by a second one. The paths come in the order the dialog gave them; the names
// are joined to the folder with a backslash, the dialog being a Windows one.
std::vector<std::string> ParseFileSelection(std::string_view buffer);

struct FileListRow {
  std::string description;
  std::string path;
};

class FileListModel {
 public:
  // The working copy is taken from the list now; the list itself is written only by Commit.
  // The list must outlive the model (it is a member of the core).
  explicit FileListModel(std::vector<DateFileEntry>& dateFiles);
  explicit FileListModel(std::vector<std::string>& aphorismFiles);

  const std::vector<std::string>& Paths() const { return paths_; }

  // The rows to show, in order: each file's description by the current description marker (a
  // language file may have replaced it), read through files (none without).
  std::vector<FileListRow> Rows(FileSystem* files, const std::string& descriptionMarker) const;

  // Appends the chosen paths in their order; the same file may stand in the list twice.
  void Append(const std::vector<std::string>& chosen);
  // Removes the entries at the given indices, from the highest down, so that the lower
  // indices still name the rows the user selected. Repeated or unknown indices do nothing.
  void Remove(std::vector<std::size_t> indices);

  // Empties the target list and appends the working copy in order. A dates or events entry
  // gets only its path: the other values are recomputed whenever the files are read.
  void Commit() const;

 private:
  std::vector<DateFileEntry>* dateFiles_ = nullptr;
  std::vector<std::string>* aphorismFiles_ = nullptr;
  std::vector<std::string> paths_;
};

}  // namespace qv
