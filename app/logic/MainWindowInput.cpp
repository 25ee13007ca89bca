// The main window's mouse, key, tray-icon and menu-command handlers.
#include <algorithm>

#include "app/logic/CompanionWindows.h"
#include "app/logic/MainWindowLogic.h"
#include "engine/HelpPage.h"
#include "engine/ReminderCore.h"
#include "engine/ShellIntegration.h"
#include "platform/Surface.h"
#include "resources/StringIds.h"

namespace qv {

PaneArrow MainWindowLogic::ArrowAt(Point p) const {
  const std::pair<Rect, PaneArrow> areas[] = {{view_.UpArrowArea(dates_), PaneArrow::DatesUp},
                                              {view_.DownArrowArea(dates_), PaneArrow::DatesDown},
                                              {view_.UpArrowArea(events_), PaneArrow::EventsUp},
                                              {view_.DownArrowArea(events_), PaneArrow::EventsDown}};
  for (const auto& [area, arrow] : areas)
    if (area.Contains(p)) return arrow;
  return PaneArrow::None;
}

void MainWindowLogic::ArrowPress(PaneArrow arrow) {
  state_.autoScrollEnabled = false;
  state_.pressedArrow = arrow;
  const int h = view_.LineHeight();
  view_.ScrollPane(ArrowPane(arrow), ScrollsUp(arrow) ? -h : h);
}

void MainWindowLogic::PanePress(MessagePane& pane, std::atomic<bool>& pressFlag, Point p) {
  FrameGuard guard(frameLock_);
  state_.autoScrollEnabled = false;
  pressFlag = true;
  state_.dragAnchor = p;
  // A press on a check image toggles its today mark and starts no drag.
  for (size_t k = 0; k < pane.hotSpots.size() && pressFlag; ++k) {
    const CheckHotSpot spot = pane.hotSpots[k];
    if (!spot.rect.Contains(p)) continue;
    char& mark = pane.text[static_cast<size_t>(spot.markerPosition)];
    mark = mark == '+' ? '-' : '+';
    view_.RenderPane(pane);
    surface_.Present(spot.rect);
    surface_.Flush();
    pressFlag = false;
  }
}

void MainWindowLogic::OnLButtonDown(Point p) {
  host_.Capture();
  state_.arrowRepeatCounter = 0;
  state_.arrowRepeatStarted = false;
  const SkinDescription& skin = core_.Skin.Model;
  // The first matching area wins; the arrows count whether they are shown or not.
  if (const PaneArrow arrow = ArrowAt(p); arrow != PaneArrow::None) {
    ArrowPress(arrow);
  } else if (skin.AutoExitRectangle.Contains(p)) {
    state_.countdown = 0;
    DrawCountdown();
  } else if (skin.HeaderRectangle.Contains(p)) {
    state_.dragAnchor = host_.ClientToScreen(p);
    state_.autoScrollEnabled = false;
    state_.windowDrag = true;
  } else if (skin.DatesRectangle.Contains(p)) {
    PanePress(dates_, state_.datesPress, p);
  } else if (skin.EventsRectangle.Contains(p)) {
    PanePress(events_, state_.eventsPress, p);
  } else if (skin.ScrollRectangle.Contains(p)) {
    state_.tickerRunning = false;
    state_.dragAnchor = p;
  } else {
    state_.buttonPress = true;  // the buttons act on release
  }
  if (companions_.AboutOpen()) companions_.CloseAbout();
  bool gesture = state_.windowDrag || state_.datesPress || state_.eventsPress || !state_.tickerRunning;
  bool linkHovered;
  {
    FrameGuard guard(frameLock_);
    linkHovered = dates_.hoveredLink != -1 || events_.hoveredLink != -1;
  }
  if (gesture && !linkHovered)
    host_.SetCursor(session_.TypedWord == "NEAT" ? CursorKind::DragAlternative : CursorKind::Drag);
  WakeAnimation();  // an arrow repeats, the ticker is held
}

void MainWindowLogic::DragText(MessagePane& pane, Point p) {
  bool wrapped = false;
  {
    FrameGuard guard(frameLock_);
    view_.ScrollPane(pane, state_.dragAnchor.y - p.y);
    state_.dragAnchor = p;
    // Past an edge the pointer jumps to the other edge, so the drag can go on without end.
    if (state_.dragAnchor.y < pane.rect.top) {
      state_.dragAnchor.y = pane.rect.bottom;
      wrapped = true;
    } else if (state_.dragAnchor.y > pane.rect.bottom) {
      state_.dragAnchor.y = pane.rect.top;
      wrapped = true;
    }
  }
  if (wrapped) host_.SetCursorOnScreen(host_.ClientToScreen(state_.dragAnchor));
}

void MainWindowLogic::OnMouseMove(Point p) {
  // The scroll thread puts the normal icon back at its next step: it alone changes the icon
  // while it runs, so two changes never cross on their way to the notification area.
  const bool wasBlinking = state_.blink.exchange(false);
  if (wasBlinking || !hoverScheduled_) WakeAnimation();  // the hover checks begin
  if (state_.windowDrag) {
    Point screen = host_.ClientToScreen(p);
    Point topLeft = host_.WindowTopLeft();
    host_.MoveWindow(Point{topLeft.x + screen.x - state_.dragAnchor.x, topLeft.y + screen.y - state_.dragAnchor.y});
    state_.dragAnchor = screen;
  }
  if (state_.datesPress) DragText(dates_, p);
  if (state_.eventsPress) DragText(events_, p);
  if (!state_.tickerRunning) {
    state_.tickerOffset = std::max(0, state_.tickerOffset + state_.dragAnchor.x - p.x);
    StepTicker();
    state_.dragAnchor = p;
  }
}

void MainWindowLogic::OnLButtonUp(Point p) {
  host_.ReleaseCapture();
  const bool paneOrDrag = state_.windowDrag || state_.datesPress || state_.eventsPress;
  if (paneOrDrag) {
    host_.SetCursor(CursorKind::Skin);
    // A link opens on press and release over it.
    std::string datesTarget, eventsTarget;
    {
      FrameGuard guard(frameLock_);
      if (dates_.hoveredLink >= 0 && dates_.hoveredLink < static_cast<int>(dates_.links.size()))
        datesTarget = dates_.links[dates_.hoveredLink].target;
      if (events_.hoveredLink >= 0 && events_.hoveredLink < static_cast<int>(events_.links.size()))
        eventsTarget = events_.links[events_.hoveredLink].target;
    }
    if (!datesTarget.empty()) host_.OpenWithShell(datesTarget);
    if (!eventsTarget.empty()) host_.OpenWithShell(eventsTarget);
  }
  if (state_.windowDrag) {
    Point topLeft = host_.WindowTopLeft();
    core_.Settings.WindowPosX = topLeft.x;
    core_.Settings.WindowPosY = topLeft.y;
  }
  if (state_.tickerRunning) {
    state_.autoScrollDelay = 200;
    state_.autoScrollEnabled = core_.Settings.AutoList;
  }
  state_.windowDrag = false;
  state_.datesPress = false;
  state_.eventsPress = false;
  state_.pressedArrow = PaneArrow::None;
  state_.tickerRunning = true;
  if (state_.buttonPress) {
    state_.buttonPress = false;
    // The button under the mouse now: the release point itself, since the scroll thread may
    // not have seen a pointer that moved and clicked within its last 20 ms.
    FaceButton button;
    {
      FrameGuard guard(frameLock_);
      button = ButtonAt(p);
    }
    ActOnButton(button);
  }
  WakeAnimation();  // the ticker and auto-scroll go on, the slide starts
}

void MainWindowLogic::ActOnButton(FaceButton button) {
  switch (button) {
    case FaceButton::Exit:
      host_.DestroyWindow();
      break;
    case FaceButton::Hide:
      state_.savedPosition = host_.WindowTopLeft();
      state_.autoScrollEnabled = false;
      if (core_.Settings.IsDefault) {
        state_.slideStep = 1;  // the built-in skin slides down off the screen
      } else {
        host_.HideWindow();
        state_.hidden = true;
      }
      break;
    case FaceButton::About:
      OnCommand(kCommandAbout);
      break;
    case FaceButton::Menu:
      ShowMenuFromButton();
      break;
    default:
      break;
  }
}

void MainWindowLogic::ShowMenuFromButton() {
  BuildSkinMenu();
  // The countdown does not run out while the menu is open.
  const int saved = state_.countdown.exchange(0);
  const Rect& menu = core_.Skin.Model.MenuRectangle;
  host_.ShowMainMenu(host_.ClientToScreen(Point{menu.left, menu.bottom}));
  // The pointer may have left the button while the menu had it: the hover follows it now, not
  // at the next mouse move.
  host_.TakeRealCursorPlace();
  WakeAnimation();
  state_.countdown = saved;
  RemoveSkinMenu();
}

void MainWindowLogic::OnLButtonDblClk(Point p) {
  const SkinDescription& skin = core_.Skin.Model;
  if (skin.HeaderRectangle.Contains(p)) {
    core_.Settings.WindowPosX = 0;
    core_.Settings.WindowPosY = 0;
    host_.MoveWindow(Point{0, 0});
  } else if (skin.StatusDateRectangle.Contains(p)) {
    companions_.OpenCalendar();
  } else {
    OnLButtonDown(p);  // quick clicks on arrows and markers all count
  }
}

void MainWindowLogic::ShowFileMenu(int firstCommand, const std::vector<std::string>& paths, Point p) {
  int chosen = host_.ShowListMenu(paths, firstCommand, host_.ClientToScreen(p));
  host_.TakeRealCursorPlace();
  WakeAnimation();
  if (chosen >= firstCommand && chosen < firstCommand + 1000) OpenListedFile(chosen);
}

void MainWindowLogic::ShowPaneMenu(PaneId id, int firstCommand, std::vector<std::string> paths, Point p) {
  // A line that comes from a file adds its change and removal after the files.
  const int line = view_.LineAtPoint(Pane(id), p);
  bool fromFile;
  {
    FrameGuard guard(frameLock_);
    const MessagePane& pane = Pane(id);
    fromFile = line >= 0 && static_cast<size_t>(line) < pane.lines.size() &&
               pane.lines[static_cast<size_t>(line)].sourceOffset >= 0;
  }
  const int files = static_cast<int>(paths.size());
  if (fromFile) {
    paths.push_back(core_.LanguageText(kStringEntryChangeMenu));
    paths.push_back(core_.LanguageText(kStringEntryRemoveMenu));
  }
  const int chosen = host_.ShowListMenu(paths, firstCommand, host_.ClientToScreen(p)) - firstCommand;
  if (chosen >= 0 && chosen < files) {
    OpenListedFile(firstCommand + chosen);
  } else if (fromFile && chosen == files) {
    ChangeEntryAt(id, line);
  } else if (fromFile && chosen == files + 1) {
    RemoveEntryAt(id, line);
  }
}

void MainWindowLogic::OnRButtonUp(Point p) {
  host_.ReleaseCapture();
  if (state_.windowDrag || state_.datesPress || state_.eventsPress) host_.SetCursor(CursorKind::Skin);
  state_.windowDrag = false;
  state_.datesPress = false;
  state_.eventsPress = false;
  state_.autoScrollEnabled = core_.Settings.AutoList;
  state_.autoScrollDelay = 200;
  WakeAnimation();
  const SkinDescription& skin = core_.Skin.Model;
  auto paths = [](const std::vector<DateFileEntry>& list) {
    std::vector<std::string> out;
    for (const DateFileEntry& entry : list) out.push_back(entry.path);
    return out;
  };
  if (skin.HeaderRectangle.Contains(p)) {
    RefreshLists();
  } else if (skin.DatesRectangle.Contains(p)) {
    ShowPaneMenu(PaneId::Dates, kCommandFirstDatesFile, paths(core_.Files.DatesFiles), p);
  } else if (skin.EventsRectangle.Contains(p)) {
    ShowPaneMenu(PaneId::Events, kCommandFirstEventsFile, paths(core_.Files.EventsFiles), p);
  } else if (skin.ScrollRectangle.Contains(p)) {
    ShowFileMenu(kCommandFirstAphorismFile, core_.Files.AphorismFiles, p);
  }
}

void MainWindowLogic::OpenHelp() {
  // The help is a page for the user's browser: a WinHelp file opens on no current Windows.
  const HelpPage page = HelpPageFor(core_);
  host_.OpenPage(page.path, page.section);
}

void MainWindowLogic::OnKeyDown(int virtualKey) {
  // The range is checked first because bitset::set throws on an index past its 256 bits.
  if (virtualKey >= 0 && virtualKey < static_cast<int>(keysDown_.size()))
    keysDown_.set(static_cast<size_t>(virtualKey));
}

void MainWindowLogic::OnKeyUp(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= static_cast<int>(keysDown_.size()) ||
      !keysDown_.test(static_cast<size_t>(virtualKey)))
    return;
  keysDown_.reset(static_cast<size_t>(virtualKey));
  if (virtualKey >= 32 && virtualKey <= 90 && !companions_.AboutOpen())
    session_.TypedWord += static_cast<char>(virtualKey);
  switch (virtualKey) {
    case kKeyF5:
      RefreshLists();
      break;
    case kKeyEscape:
      state_.countdown = 0;
      DrawCountdown();
      break;
    case kKeyF4:
      companions_.OpenCalendar();
      break;
    case kKeyF1:
      OpenHelp();
      break;
    case kKeyInsert:
      AddEntryOn(CalendarDate());
      break;
    default:
      break;
  }
  // The trigger words count only when typed first: the word is emptied by these matches alone.
  if (session_.TypedWord == "LAURELS") {
    FrameGuard guard(frameLock_);  // the ticker reads the credits state
    session_.Ticker.CreditsPosition = 0;
    session_.Ticker.CreditsMode = true;
    session_.TypedWord.clear();
  }
  if (session_.TypedWord == "TERSE") {
    session_.TypedWord.clear();
    session_.ShortFormat = !session_.ShortFormat;
    RefreshLists();
  }
  WakeAnimation();  // the credits begin
}

void MainWindowLogic::OpenListedFile(int command) {
  size_t index;
  const std::string* path = nullptr;
  if (command >= kCommandFirstAphorismFile) {
    index = static_cast<size_t>(command - kCommandFirstAphorismFile);
    if (index < core_.Files.AphorismFiles.size()) path = &core_.Files.AphorismFiles[index];
  } else if (command >= kCommandFirstEventsFile) {
    index = static_cast<size_t>(command - kCommandFirstEventsFile);
    if (index < core_.Files.EventsFiles.size()) path = &core_.Files.EventsFiles[index].path;
  } else {
    index = static_cast<size_t>(command - kCommandFirstDatesFile);
    if (index < core_.Files.DatesFiles.size()) path = &core_.Files.DatesFiles[index].path;
  }
  if (path) host_.OpenWithShell(*path);
}

void MainWindowLogic::OnCommand(int command) {
  if (command == kCommandChooseSkin) {
    ChooseSkin();
    return;
  }
  if (command >= kCommandFirstSkin && command < kCommandFirstSkin + kMaxListedSkins) {
    size_t index = static_cast<size_t>(command - kCommandFirstSkin);
    if (index < skinNames_.size()) SwitchToSkin(ListedSkinFolder() + skinNames_[index]);
    return;
  }
  if (command >= kCommandFirstDatesFile && command < kCommandFirstAphorismFile + 1000) {
    OpenListedFile(command);
    return;
  }
  switch (command) {
    case kCommandAbout:
      companions_.OpenAbout();
      break;
    case kCommandHide:
      HideToTray();
      break;
    case kCommandExit:
      host_.DestroyWindow();
      break;
    case kCommandHelp:
      OpenHelp();
      break;
    case kCommandAddEntry:
      AddEntryOn(CalendarDate());
      break;
    case kCommandSettings:
      RunSettings();
      break;
    case kCommandImport:
      RunImport({});
      break;
    case kCommandBuiltInSkin:
      if (core_.Settings.IsDefault) return;  // nothing at all, not even the position
      core_.Settings.IsDefault = true;
      ApplySkin();
      CentreAndStorePosition();
      break;
    default:
      break;
  }
}

bool MainWindowLogic::BeginModal() {
  if (openModals_ > 0) {
    companions_.BringModalToFront();
    return false;
  }
  ++openModals_;
  return true;
}

void MainWindowLogic::RunSettings() {
  if (!BeginModal()) return;
  const bool changed = companions_.RunSettings(*this);
  EndModal();
  if (changed) RefreshLists();  // restarts the countdown
}

void MainWindowLogic::RunImport(const std::vector<std::string>& sources) {
  if (!BeginModal()) return;
  const bool written = companions_.RunImport(sources);
  EndModal();
  if (written) RefreshLists();  // restarts the countdown
}

void MainWindowLogic::ChooseSkin() {
  if (!BeginModal()) return;
  const std::optional<std::string> chosen = companions_.ChooseSkin(core_.Settings.Skin);
  EndModal();
  if (chosen) SwitchToSkin(*chosen);
}

void MainWindowLogic::OnMenuInit() { host_.SetCursor(CursorKind::Skin); }

void MainWindowLogic::OnTrayMessage(TrayMouse mouse) {
  switch (mouse) {
    case TrayMouse::LeftDoubleClick:
      CentreAndStorePosition();
      break;
    case TrayMouse::LeftUp:
    case TrayMouse::BalloonClick:
      if (state_.hidden) {
        host_.MoveWindow(state_.savedPosition);
        host_.ShowWindow();
        state_.hidden = false;
        state_.autoScrollEnabled = core_.Settings.AutoList;
        UpdateClock();  // the clock is not drawn while hidden
        ArmClock();
      }
      host_.BringToForeground();
      break;
    case TrayMouse::RightUp:
      // This menu does not suspend the countdown.
      host_.BringToForeground();
      BuildSkinMenu();
      host_.ShowMainMenu(host_.CursorOnScreen());
      host_.TakeRealCursorPlace();
      RemoveSkinMenu();
      break;
    case TrayMouse::MiddleUp:
      host_.DestroyWindow();
      break;
    case TrayMouse::Other:
      break;
  }
  WakeAnimation();  // the window may be seen again
}

void MainWindowLogic::HideToTray() {
  state_.savedPosition = host_.WindowTopLeft();
  host_.HideWindow();
  state_.hidden = true;
  WakeAnimation();
}

void MainWindowLogic::PlaySounds(const std::string& first, const std::string& second) { sound_.Play(first, second); }

void MainWindowLogic::ActivateTooltips(bool active) { host_.ActivateTooltips(active); }

}  // namespace qv
