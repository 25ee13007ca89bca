// Loading a skin into the main window and the ways to change it: the built-in skin, a listed
// archive, the chooser, a dropped file, the command line and a second copy's command line.
#include "app/logic/MainWindowLogic.h"
#include "app/logic/SkinSource.h"
#include "app/shell/QueryProtocol.h"
#include "engine/ReminderCore.h"
#include "engine/SkinFolder.h"
#include "platform/FileSystem.h"
#include "platform/Surface.h"
#include "resources/StringIds.h"
#include "skin/SkinArchive.h"
#include "skin/SkinFont.h"

namespace qv {
namespace {

constexpr size_t kDroppedPathLimit = 511;

}  // namespace

std::string MainWindowLogic::SkinFolderOf(const std::string& path) const {
  const char separator = core_.Ports().files->Separator();
  size_t at = path.rfind(separator);
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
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
    host_.CheckMenuItem(kCommandBuiltInSkin, core_.Settings.IsDefault);
    surface_.SelectSkin(core_.Skin.Model.MainBitmap, SkinFontRequest(core_.Skin.Model, core_.Language.CharacterSet));
    view_.SetLineHeight(surface_.LineHeight());
    view_.ForgetDrawnPixels();
    host_.UseSkinCursor(core_.Skin.Model.Cursor);
    BindPanesToSkin();
    for (MessagePane* pane : {&dates_, &events_}) {
      pane->topIndex = 0;
      pane->topOffset = 0;
    }
    state_.autoScrollDirection = 1;
  }
  // The loaders leave the placement to the window: the stored position, the skin's size.
  host_.PlaceWindow(Point{core_.Settings.WindowPosX, core_.Settings.WindowPosY}, core_.Skin.Model.MainWidth,
                    core_.Skin.Model.MainHeight);
  view_.ComputeScrollLimit(dates_);
  view_.ComputeScrollLimit(events_);
  view_.RenderPane(dates_);
  view_.RenderPane(events_);
  UpdateClock();
  host_.SetRegion(skins_.TraceOutline(core_.Skin.Model, core_.Settings.IsDefault));
  host_.Invalidate();
  RegisterSkinTooltips();
  host_.ShowWindow();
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
  const std::string folder = SkinFolderOf(core_.Settings.Skin);
  if (folder.empty()) return;
  const std::string current = core_.Settings.Skin.substr(folder.size());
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

void MainWindowLogic::OnDropFile(const std::string& path) {
  // The file is not examined: one that is no skin archive gives the built-in skin.
  SwitchToSkin(path.substr(0, kDroppedPathLimit));
}

void MainWindowLogic::OnSkinRequestFromSecondCopy(const std::string& commandLine) {
  const HandOver request = InterpretHandOver(commandLine);
  if (request.ignore) return;
  SwitchToSkin(request.skinPath);
  host_.BringToForeground();
}

}  // namespace qv
