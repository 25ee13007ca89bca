// The working copy of a file-list page: descriptions, the open-file dialog's selection, and the
// edits that Commit writes back into the core's list.
#include "windows/settings/FileListModel.h"

#include <algorithm>
#include <utility>

#include "platform/FileSystem.h"
#include "text/FileText.h"

namespace qv {

// Keeps an editable copy of a list of file paths and supplies the rows that show it. A constructor
// copies the core's list, Append and Remove change only that copy, and Commit replaces the core's
// list with it; dropping the model without Commit leaves the core as it was. ParseFileSelection
// turns an open-file buffer into paths that Append can take.
std::string DescriptionInText(std::string_view text, const std::string& marker) {
  text = text.substr(0, text.find('\0'));
  size_t start = text.find(marker);
  if (start == std::string_view::npos) return {};
  start += marker.size();
  size_t end = text.find("\r\n", start);
  // With the marker "#T " and the text "#T Birthdays" ended by CR LF, start is 3 and end is 12,
  // which gives "Birthdays".
  return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string DescribeFile(FileSystem& files, const std::string& path, const std::string& marker) {
  std::string content;
  if (!files.ReadFile(path, content)) return {};
  return DescriptionInText(FileText(std::move(content)), marker);
}

std::vector<std::string> ParseFileSelection(std::string_view buffer) {
  // The pieces up to the empty one that ends the list (or the end of the buffer).
  std::vector<std::string_view> pieces;
  size_t at = 0;
  while (at < buffer.size()) {
    size_t end = buffer.find('\0', at);
    if (end == std::string_view::npos) end = buffer.size();
    if (end == at) break;
    pieces.push_back(buffer.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string> paths;
  if (pieces.size() == 1) {
    paths.emplace_back(pieces[0]);
    return paths;
  }
  // An empty buffer has no pieces, so the loop does not run and pieces[0] is not read. Pieces are
  // never empty, which path.back() relies on.
  for (size_t i = 1; i < pieces.size(); ++i) {
    std::string path(pieces[0]);
    // A drive's root comes with its backslash ("C:\"), any other folder without one.
    if (path.back() != '\\') path += '\\';
    path += pieces[i];
    paths.push_back(std::move(path));
  }
  return paths;
}

FileListModel::FileListModel(std::vector<DateFileEntry>& dateFiles) : dateFiles_(&dateFiles) {
  for (const DateFileEntry& entry : dateFiles) paths_.push_back(entry.path);
}

FileListModel::FileListModel(std::vector<std::string>& aphorismFiles)
    : aphorismFiles_(&aphorismFiles), paths_(aphorismFiles) {}

std::vector<FileListRow> FileListModel::Rows(FileSystem* files, const std::string& descriptionMarker) const {
  std::vector<FileListRow> rows;
  rows.reserve(paths_.size());
  for (const std::string& path : paths_) {
    // The files are read again at each call, so the descriptions follow their present content.
    rows.push_back(FileListRow{files ? DescribeFile(*files, path, descriptionMarker) : std::string(), path});
  }
  return rows;
}

void FileListModel::Append(const std::vector<std::string>& chosen) {
  paths_.insert(paths_.end(), chosen.begin(), chosen.end());
}

void FileListModel::Remove(std::vector<std::size_t> indices) {
  std::sort(indices.begin(), indices.end());
  // Repeats must go, or the second erase would hit the row that moved into the gap: {3, 1, 3}
  // becomes {1, 3}, and row 3 is erased before row 1.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    if (*it < paths_.size()) paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

void FileListModel::Commit() const {
  // Each constructor sets one of the two pointers, and that pointer decides which list is
  // replaced.
  if (dateFiles_) {
    dateFiles_->clear();
    for (const std::string& path : paths_) {
      DateFileEntry entry;
      entry.path = path;
      dateFiles_->push_back(std::move(entry));
    }
  } else if (aphorismFiles_) {
    *aphorismFiles_ = paths_;
  }
}

}  // namespace qv
