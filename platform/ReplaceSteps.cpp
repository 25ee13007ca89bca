// The order of the steps of a safe replace; the steps themselves belong to each file adapter.
#include "platform/ReplaceSteps.h"

namespace qv {
namespace {

bool WriteTempWhole(ReplaceSteps& steps, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    size_t n = steps.WriteTemp(content.data() + done, content.size() - done);
    if (n == 0 || n > content.size() - done) break;
    done += n;
  }
  bool ok = done == content.size() && steps.FlushTemp();
  return steps.CloseTemp() && ok;
}

bool WriteInPlaceWhole(ReplaceSteps& steps, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    size_t n = steps.WriteInPlace(done, content.data() + done, content.size() - done);
    if (n == 0 || n > content.size() - done) return false;
    done += n;
  }
  return steps.TruncateInPlace(content.size()) && steps.FlushInPlace();
}

enum class InPlace { New, Old, Cut };

// The target is held open by another program: its content is overwritten through a handle
// that shares reading. The old text is read first, so that a write that stops midway can be
// undone.
InPlace WriteOverTarget(ReplaceSteps& steps, const std::string& content) {
  if (!steps.OpenInPlace()) return InPlace::Old;
  std::string old;
  InPlace result = InPlace::Old;
  if (steps.ReadInPlace(old)) {
    if (WriteInPlaceWhole(steps, content)) {
      result = InPlace::New;
    } else if (!WriteInPlaceWhole(steps, old)) {
      result = InPlace::Cut;
    }
  }
  // A close that fails after a flush that succeeded changes nothing on disk.
  steps.CloseInPlace();
  return result;
}

// A scanner that opened the fresh temporary file may hold off its removal for a moment.
void RemoveTemp(ReplaceSteps& steps) {
  for (int tried = 1; !steps.RemoveTemp() && tried < kSwapTries; ++tried) steps.Pause();
}

}  // namespace

bool ReplaceContentSafely(ReplaceSteps& steps, const std::string& content) {
  if (!steps.CreateTemp()) return false;
  if (!WriteTempWhole(steps, content)) {
    RemoveTemp(steps);
    return false;
  }
  for (int tried = 1;; ++tried) {
    ReplaceSteps::Swap swap = steps.SwapIn();
    if (swap == ReplaceSteps::Swap::Done) return true;
    if (swap == ReplaceSteps::Swap::Failed) {
      RemoveTemp(steps);
      return false;
    }
    if (tried == kSwapTries) break;
    steps.Pause();
  }
  InPlace result = WriteOverTarget(steps, content);
  // A target cut by a failed write and a failed undo keeps the new text's whole copy beside it.
  if (result != InPlace::Cut) RemoveTemp(steps);
  return result == InPlace::New;
}

}  // namespace qv
