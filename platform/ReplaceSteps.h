// Replacing a user's file with a new content so that, whatever step fails or wherever the
// program is stopped, the file holds either its old content or the new one, never a cut one.
#pragma once

#include <cstddef>
#include <string>

namespace qv {

// The system calls one replace is made of, for one file and the temporary file beside it. Each
// file adapter maps them onto its own system; tests map them onto a folder in memory.
class ReplaceSteps {
 public:
  virtual ~ReplaceSteps() = default;

  // The temporary file beside the target: created (or emptied) and open for writing.
  virtual bool CreateTemp() = 0;
  // Bytes written, fewer than size (0 included) when the system stopped short.
  virtual size_t WriteTemp(const char* data, size_t size) = 0;
  virtual bool FlushTemp() = 0;
  virtual bool CloseTemp() = 0;
  virtual bool RemoveTemp() = 0;

  // Puts the closed temporary file in the target's place in one step, keeping what the system
  // can keep of the target (attributes, owner, permissions). InUse: refused because another
  // program holds the target open; the target and the temporary file are as they were.
  enum class Swap { Done, InUse, Failed };
  virtual Swap SwapIn() = 0;
  // Waits a little before the swap is tried again.
  virtual void Pause() = 0;

  // Writing over the target itself, through a handle that lets the other program go on reading.
  virtual bool OpenInPlace() = 0;
  virtual bool ReadInPlace(std::string& content) = 0;                             // the whole content, from the start
  virtual size_t WriteInPlace(size_t offset, const char* data, size_t size) = 0;  // as WriteTemp
  virtual bool TruncateInPlace(size_t length) = 0;
  virtual bool FlushInPlace() = 0;
  virtual bool CloseInPlace() = 0;
};

// The temporary file's name: beside the target, so that the swap stays within one folder, and
// always the same for one target, so that a run stopped midway leaves at most one such file,
// which the next replace of that target reuses.
inline std::string TemporaryPathFor(const std::string& path) { return path + ".qvnew"; }

// How often a swap refused because the file is open is tried before the file is written in
// place: a virus scanner or a sync client lets go within that time, an editor does not.
inline constexpr int kSwapTries = 5;

// Writes content to the temporary file and flushes it, then swaps it in. When the target stays
// held open by another program, content is written over the target in place, while the
// flushed temporary file keeps the whole new text beside it; a write in place that fails
// midway puts the old text back. The temporary file is gone afterwards unless it holds the
// only whole copy of the new text. False when the target does not hold the new content.
bool ReplaceContentSafely(ReplaceSteps& steps, const std::string& content);

}  // namespace qv
