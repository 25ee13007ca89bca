// Loading a skin into the main window and the ways to change it: the built-in skin, a listed
// archive, the chooser, a dropped file, the command line and a second copy's command line.
#include "app/logic/CompanionWindows.h"
#include "app/logic/MainWindowLogic.h"

#include <algorithm>
#include <vector>

#include "app/logic/SkinSource.h"
#include "app/shell/QueryProtocol.h"
#include "engine/ReminderCore.h"
#include "engine/SkinFolder.h"
#include "platform/FileSystem.h"
#include "platform/Surface.h"
#include "resources/StringIds.h"
#include "skin/SkinArchive.h"
#include "skin/SkinFont.h"
#include "skin/SkinScaling.h"

namespace qv {
namespace {

constexpr size_t kDroppedPathLimit = 511;
// The part of the window that must lie on a monitor to be seen and dragged back.
constexpr long long kReachable = 24;

// Whether a window at topLeft shows enough of itself on one of the monitors; with no monitors
// known, it is taken as it stands. (The stored position is any 32-bit number: 64-bit sums.)
bool ReachableOnAMonitor(Point topLeft, int width, int height, const std::vector<Rect>& monitors) {
  const long long left = topLeft.x, top = topLeft.y, right = left + width, bottom = top + height;
  for (const Rect& m : monitors) {
    const long long across = std::min<long long>(right, m.right) - std::max<long long>(left, m.left);
    const long long down = std::min<long long>(bottom, m.bottom) - std::max<long long>(top, m.top);
    if (across >= std::min<long long>(kReachable, width) && down >= std::min<long long>(kReachable, height))
      return true;
  }
  return monitors.empty();
}

// A .vcf or .ics file, by its name, in any letter case.
bool IsImportSource(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return extension == ".vcf" || extension == ".ics";
}

}  // namespace

// The result keeps its trailing separator, so BuildSkinMenu can cut the file name off with
// substr(folder.size()). A path without a separator gives an empty string.
std::string MainWindowLogic::SkinFolderOf(const std::string& path) const {
  const char separator = core_.Ports().files->Separator();
  size_t at = path.rfind(separator);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string MainWindowLogic::ListedSkinFolder() const {
  if (!core_.Settings.Skin.empty()) return SkinFolderOf(core_.Settings.Skin);
  const std::string programFolder = SkinFolderOf(core_.ProgramPath);
  if (programFolder.empty()) return programFolder;
  return programFolder + "skins" + core_.Ports().files->Separator();
}

void MainWindowLogic::BindPanesToSkin() {
  const SkinDescription& skin = core_.Skin.Model;
  dates_.rect = skin.DatesRectangle;
  dates_.arrowUp = Point{skin.DatesArrowUpRectangle.left, skin.DatesArrowUpRectangle.top};
  dates_.arrowDown = Point{skin.DatesArrowDownRectangle.left, skin.DatesArrowDownRectangle.top};
  events_.rect = skin.EventsRectangle;
  events_.arrowUp = Point{skin.EventsArrowUpRectangle.left, skin.EventsArrowUpRectangle.top};
  events_.arrowDown = Point{skin.EventsArrowDownRectangle.left, skin.EventsArrowDownRectangle.top};
}

bool MainWindowLogic::LoadSkinArchive() {
  FileSystem& files = *core_.Ports().files;
  core_.Settings.IsDefault = true;
  ClearSkinFolder(files, skinFolder_);
  skinFolder_ = SkinWorkFolder(files);
  if (core_.Settings.Skin.empty()) return false;
  skins_.ExtractArchive(core_.Settings.Skin, skinFolder_);
  std::vector<std::string> descriptions = SkinDescriptionsIn(files, skinFolder_);
  if (descriptions.empty()) return false;
  descriptionPath_ = skinFolder_ + descriptions.front();
  if (!skins_.ReadDescription(skinFolder_, descriptionPath_, core_.Skin.Model)) return false;
  core_.Settings.IsDefault = false;
  return true;
}

void MainWindowLogic::ApplySkin() {
  host_.HideWindow();
  if (const HandOver start = InterpretHandOver(commandLine_); !start.ignore) {
    core_.Settings.Skin = start.skinPath;
    core_.Settings.IsDefault = false;
    commandLine_.clear();
  }
  {
    FrameGuard guard(frameLock_);
    if (!core_.Settings.IsDefault) LoadSkinArchive();  // a failure leaves IsDefault set
    if (core_.Settings.IsDefault) skins_.LoadBuiltIn(core_.Skin.Model);
    ScaleSkin(core_.Skin.Model, host_.Dpi());
    surface_.SelectSkin(core_.Skin.Model.MainBitmap, SkinFontRequest(core_.Skin.Model, core_.Language.CharacterSet));
    view_.SetLineHeight(surface_.LineHeight());
    view_.ForgetDrawnPixels();
    BindPanesToSkin();
    for (MessagePane* pane : {&dates_, &events_}) {
      pane->topIndex = 0;
      pane->topOffset = 0;
    }
    state_.autoScrollDirection = 1;
  }
  // This thread alone changes the skin, so the model is read here without the lock.
  host_.CheckMenuItem(kCommandBuiltInSkin, core_.Settings.IsDefault);
  host_.UseSkinCursor(core_.Skin.Model.Cursor);
  // The loaders leave the placement to the window: the stored position, the skin's size. A
  // position on a monitor that is no longer there (or off every one) is brought back: the window
  // is centred on the main screen, and that position is stored.
  const int width = core_.Skin.Model.MainWidth, height = core_.Skin.Model.MainHeight;
  Point place{core_.Settings.WindowPosX, core_.Settings.WindowPosY};
  if (!ReachableOnAMonitor(place, width, height, host_.Monitors())) {
    const ScreenSize screen = host_.Screen();
    place = Point{(screen.width - width) / 2, (screen.height - height) / 2};
    core_.Settings.WindowPosX = place.x;
    core_.Settings.WindowPosY = place.y;
  }
  host_.PlaceWindow(place, width, height);
  view_.ComputeScrollLimit(dates_);
  view_.ComputeScrollLimit(events_);
  view_.RenderPane(dates_);
  view_.RenderPane(events_);
  UpdateClock();
  host_.SetRegion(skins_.TraceOutline(core_.Skin.Model, core_.Settings.IsDefault));
  host_.Invalidate();
  RegisterSkinTooltips();
  companions_.PlaceAbout();
  host_.ShowWindow();
  WakeAnimation();
}

void MainWindowLogic::RegisterSkinTooltips() {
  const SkinDescription& skin = core_.Skin.Model;
  // In the order of WindowTool.
  const Rect areas[] = {skin.HeaderRectangle,     skin.ExitRectangle,       skin.HideRectangle,
                        skin.AboutRectangle,      skin.MenuRectangle,       skin.DatesRectangle,
                        skin.EventsRectangle,     skin.StatusTimeRectangle, skin.StatusDayRectangle,
                        skin.StatusDateRectangle, skin.ScrollRectangle};
  static_assert(std::size(areas) == static_cast<size_t>(WindowTool::Ticker));
  host_.ActivateTooltips(false);
  if (host_.HasTools()) {
    for (int id = 1; id <= static_cast<int>(WindowTool::Ticker); ++id) host_.SetToolRect(id, areas[id - 1]);
  } else {
    std::string ticker;
    {
      FrameGuard guard(frameLock_);
      ticker = session_.Ticker.Text;
    }
    const std::string texts[std::size(areas)] = {core_.ResourceText(kStringProgramName),
                                                 core_.LanguageText(kStringExitTip),
                                                 core_.LanguageText(kStringHideTip),
                                                 core_.LanguageText(kStringAboutTip),
                                                 core_.LanguageText(kStringMenuTip),
                                                 session_.DatesTitle,
                                                 session_.EventsTitle,
                                                 core_.LanguageText(kStringTimeTip),
                                                 core_.LanguageText(kStringWeekdayTip),
                                                 core_.LanguageText(kStringDateTip),
                                                 ticker};
    for (int id = 1; id <= static_cast<int>(WindowTool::Ticker); ++id) host_.AddTool(id, areas[id - 1], texts[id - 1]);
    host_.SetTooltipTimes(20000, 300);
  }
  host_.ActivateTooltips(!core_.Settings.HideTips);
}

void MainWindowLogic::BuildSkinMenu() {
  skinNames_.clear();
  FileSystem& files = *core_.Ports().files;
  const std::string folder = ListedSkinFolder();
  if (folder.empty()) return;
  const std::string current = core_.Settings.Skin.empty() ? std::string() : core_.Settings.Skin.substr(folder.size());
  std::vector<std::string> names = files.ListFiles(folder, "*.qvs");
  // Commands above 2999 would reach no handler: the list stops at 1000 archives.
  if (names.size() > static_cast<size_t>(kMaxListedSkins)) names.resize(kMaxListedSkins);
  int command = kCommandFirstSkin;
  for (const std::string& name : names) {
    host_.InsertSkinMenuItem(command++, name, name == current && !core_.Settings.IsDefault);
    skinNames_.push_back(name);
  }
}

void MainWindowLogic::RemoveSkinMenu() {
  // The names stay, so a command chosen from the menu is served after it has closed.
  for (size_t k = 0; k < skinNames_.size(); ++k) host_.RemoveMenuItem(kCommandFirstSkin + static_cast<int>(k));
}

void MainWindowLogic::CentreAndStorePosition() {
  const ScreenSize screen = host_.Screen();
  Point topLeft{(screen.width - core_.Skin.Model.MainWidth) / 2, (screen.height - core_.Skin.Model.MainHeight) / 2};
  host_.MoveWindow(topLeft);
  core_.Settings.WindowPosX = topLeft.x;
  core_.Settings.WindowPosY = topLeft.y;
}

void MainWindowLogic::SwitchToSkin(const std::string& path) {
  core_.Settings.Skin = path;
  core_.Settings.IsDefault = false;
  ApplySkin();
  CentreAndStorePosition();
}

void MainWindowLogic::OnDpiChanged(Point suggestedTopLeft) {
  // The skin is loaded again at the new scale, at the place the system suggests; a window in
  // the tray stays there.
  core_.Settings.WindowPosX = suggestedTopLeft.x;
  core_.Settings.WindowPosY = suggestedTopLeft.y;
  const bool hidden = state_.hidden != 0;
  ApplySkin();
  if (hidden) host_.HideWindow();
}

void MainWindowLogic::OnDropFile(const std::string& path) {
  if (IsImportSource(path)) {
    RunImport({path});
    return;
  }
  // The file is not examined: one that is no skin archive gives the built-in skin.
  SwitchToSkin(path.substr(0, kDroppedPathLimit));
}

void MainWindowLogic::OnSkinRequestFromSecondCopy(const std::string& commandLine) {
  const HandOver request = InterpretHandOver(commandLine);
  if (request.ignore) return;
  SwitchToSkin(request.skinPath);
  // Under a modal window the main window takes no input: the modal window comes forward.
  if (openModals_ > 0) {
    companions_.BringModalToFront();
  } else {
    host_.BringToForeground();
  }
}

}  // namespace qv
