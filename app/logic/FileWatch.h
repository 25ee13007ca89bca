// When to recompose the panes because a dates, events or aphorism file changed on disk: the
// folder notifications say when to look, the files' stamps say whether a named file changed.
#pragma once

#include <string>
#include <vector>

namespace qv {

class FolderWatch;

class FileWatch {
 public:
  static constexpr long long kSettleMs = 250;      // an editor's writes in a row count as one
  static constexpr long long kLatestMs = 900;      // and the panes follow within a second
  static constexpr long long kFallbackMs = 30000;  // stamps checked where watching fails, and anyway

  explicit FileWatch(FolderWatch* watch) : watch_(watch) {}

  // The files the settings name now; their folders are watched, and the stamps of files not
  // named before taken (a known file keeps its stamp, so that a change not yet seen stays one).
  void SetFiles(const std::vector<std::string>& paths, long long nowMs);

  // After the program wrote into these files: their new stamps are taken as seen, so that the
  // write brings no second recomposition. Only these: another program's change of another
  // file at the same moment still shows.
  void NoteOwnWrite(const std::vector<std::string>& written);

  // Called when the watch tells of a change, on short ticks while one is pending, and on the
  // fallback timer. True when a named file changed and the panes should be composed again now.
  bool Poll(long long nowMs);

  bool Watching() const { return watching_; }
  // A change was told and waits to settle: Poll wants its short ticks until it has.
  bool Pending() const { return firstChange_ >= 0; }

 private:
  bool StampsChanged();

  FolderWatch* watch_;
  std::vector<std::string> paths_;
  std::vector<std::string> folders_;
  std::vector<unsigned long long> stamps_;
  bool watching_ = false;
  long long firstChange_ = -1;  // when the first unhandled notification came, -1 none
  long long lastChange_ = -1;
  long long lastCheck_ = 0;
};

}  // namespace qv
