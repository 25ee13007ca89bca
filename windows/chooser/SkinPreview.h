// The skin chooser's preview of the archive under the cursor: extracted into the preview
// folder, its author, its window size and its main and about pictures. All or nothing: a
// preview that cannot be built in full leaves the panel empty.
#pragma once

#include <string>

#include "platform/Picture.h"

namespace qv {

class FileSystem;

// Owns the preview folder (the temporary folder followed by "browse") for the life of one
// chooser dialog; the destructor removes it.
class SkinPreview {
 public:
  explicit SkinPreview(FileSystem& files);
  ~SkinPreview();
  SkinPreview(const SkinPreview&) = delete;
  SkinPreview& operator=(const SkinPreview&) = delete;

  // Clears the last preview folder, extracts archivePath into a fresh one and reads the
  // preview from it. False, and the preview empty, when the file cannot be read, is no
  // archive, holds no description, or its description has no Manufacturer, no MainBitmap or
  // AboutBitmap, or a picture that does not load.
  bool Build(const std::string& archivePath);

  bool Shown() const { return shown_; }
  const std::string& Author() const { return author_; }
  // "%d x %d" of MainWidth and MainHeight (0 for a missing key).
  const std::string& SizeText() const { return sizeText_; }
  // The whole main picture, state strip included, and the about picture.
  const Picture& MainPicture() const { return main_; }
  const Picture& AboutPicture() const { return about_; }
  // Where the last archive was extracted; empty before the first Build.
  const std::string& Folder() const { return folder_; }

 private:
  bool Read(const std::string& archivePath);
  void Empty();

  FileSystem& files_;
  std::string folder_;
  bool shown_ = false;
  std::string author_;
  std::string sizeText_;
  Picture main_;
  Picture about_;
};

}  // namespace qv
