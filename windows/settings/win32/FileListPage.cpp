// Placeholder until the file-list pages are built: no page window, and Commit keeps the list.
#include "windows/settings/win32/FileListPage.h"

#include <utility>

namespace qv {

FileListPage::FileListPage(HINSTANCE instance, ReminderCore& core, FileListTarget target, std::string descriptionTitle,
                           std::string pathTitle, std::string filter)
    : instance_(instance),
      core_(core),
      target_(target),
      descriptionTitle_(std::move(descriptionTitle)),
      pathTitle_(std::move(pathTitle)),
      filter_(std::move(filter)) {}
FileListPage::~FileListPage() = default;
HWND FileListPage::Create(HWND) { return nullptr; }
void FileListPage::Commit() {}

}  // namespace qv
