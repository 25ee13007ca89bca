// The notifications are only a hint: a folder holds other files too, and the program's own
// writes notify as well. A recomposition follows only when a named file's stamp moved.
#include "app/logic/FileWatch.h"

#include <algorithm>

#include "platform/FolderWatch.h"

namespace qv {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void FileWatch::SetFiles(const std::vector<std::string>& paths, long long nowMs) {
  std::vector<unsigned long long> stamps(paths.size(), 0);
  for (size_t k = 0; k < paths.size(); ++k) {
    const auto known = std::find(paths_.begin(), paths_.end(), paths[k]);
    if (known != paths_.end()) {
      stamps[k] = stamps_[static_cast<size_t>(known - paths_.begin())];
    } else if (watch_) {
      stamps[k] = watch_->Stamp(paths[k]);
    }
  }
  paths_ = paths;
  stamps_ = std::move(stamps);
  folders_.clear();
  for (const std::string& path : paths_) {
    const std::string folder = FolderOf(path);
    if (!folder.empty() && std::find(folders_.begin(), folders_.end(), folder) == folders_.end()) {
      folders_.push_back(folder);
    }
  }
  watching_ = watch_ && watch_->Watch(folders_);
  firstChange_ = lastChange_ = -1;
  lastCheck_ = nowMs;
}

void FileWatch::NoteOwnWrite(const std::vector<std::string>& written) {
  if (!watch_) return;
  for (size_t k = 0; k < paths_.size(); ++k) {
    if (std::find(written.begin(), written.end(), paths_[k]) != written.end()) stamps_[k] = watch_->Stamp(paths_[k]);
  }
}

bool FileWatch::StampsChanged() {
  if (!watch_) return false;
  bool changed = false;
  for (size_t k = 0; k < paths_.size(); ++k) {
    const unsigned long long stamp = watch_->Stamp(paths_[k]);
    if (stamp != stamps_[k]) changed = true;
    stamps_[k] = stamp;
  }
  return changed;
}

bool FileWatch::Poll(long long nowMs) {
  if (!watch_ || paths_.empty()) return false;
  if (watching_ && watch_->TakeChange()) {
    if (firstChange_ < 0) firstChange_ = nowMs;
    lastChange_ = nowMs;
  }
  if (firstChange_ >= 0 && (nowMs - lastChange_ >= kSettleMs || nowMs - firstChange_ >= kLatestMs)) {
    firstChange_ = lastChange_ = -1;
    lastCheck_ = nowMs;
    // A folder replaced (a sync program's way) left the old watch on nothing: watched again.
    watching_ = watch_->Watch(folders_);
    return StampsChanged();
  }
  // Where watching failed, and as a safety net where it works, the stamps every 30 s (a timer
  // of that period may come a little early).
  if (nowMs - lastCheck_ >= kFallbackMs - kSettleMs) {
    lastCheck_ = nowMs;
    if (!watching_) watching_ = watch_->Watch(folders_);
    return StampsChanged();
  }
  return false;
}

}  // namespace qv
