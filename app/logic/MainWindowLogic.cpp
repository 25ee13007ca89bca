// The main window's creation, status fields, countdown, ticker, refresh, timer and destroy.
#include "app/logic/MainWindowLogic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/logic/ClockSchedule.h"
#include "app/logic/CompanionWindows.h"
#include "app/logic/SkinSource.h"
#include "engine/DoneMarks.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/Surface.h"
#include "resources/StringIds.h"

namespace qv {
namespace {

// Builds the window's contents at creation, keeps them current from a one-second timer and takes
// everything down in order. OnCreate loads the settings and composes the panes, and OnFirstShown
// later starts the scroll thread; RefreshLists composes again on request or when the date changes.
// The two threads share the panes and the surface under the frame lock and the tray record under
// trayMutex_. OnDestroy must end both threads before the icon and surface they use are removed.
constexpr size_t kTipLimit = 63;

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The text of the logical line at position in the pane text.
std::string LineAt(const std::string& text, int position) {
  if (position < 0 || static_cast<size_t>(position) >= text.size()) return {};
  const size_t end = text.find("\r\n", static_cast<size_t>(position));
  return text.substr(static_cast<size_t>(position), end == std::string::npos ? std::string::npos : end - position);
}

// The pane's top back on the line that was at the top before, where the new text has it; at
// the start otherwise.
void KeepTopLine(MessagePane& pane, const std::string& top, int offset) {
  pane.topIndex = pane.topOffset = 0;
  if (top.empty()) return;
  for (size_t start = 0; start < pane.text.size();) {
    if (pane.text.compare(start, top.size(), top) == 0 &&
        (start + top.size() == pane.text.size() || pane.text[start + top.size()] == '\r')) {
      pane.topIndex = static_cast<int>(start);
      pane.topOffset = offset;
      return;
    }
    const size_t end = pane.text.find("\r\n", start);
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

}  // namespace

MainWindowLogic::MainWindowLogic(ReminderCore& core, WindowSession& session, const MainWindowPorts& ports)
    : core_(core),
      session_(session),
      surface_(*ports.surface),
      host_(*ports.host),
      companions_(*ports.companions),
      skins_(*ports.skins),
      view_(core, *ports.surface, frameLock_, *ports.host),
      fileWatch_(ports.watch),
      sound_(*ports.sound),
      scroll_(ScrollThread::Steps{[this] { return StepsToNextAction(); }, [this](int quiet) { CountQuietSteps(quiet); },
                                  [this] { AnimationStep(); }},
              ports.priority) {}

// Covers an object destroyed without OnDestroy: both threads use members and must be gone before
// those are. After OnDestroy this stops and joins a second time.
MainWindowLogic::~MainWindowLogic() {
  scroll_.Stop();
  scroll_.Join();
  sound_.Stop();
  sound_.Join();
}

void MainWindowLogic::ComposePanes(int& datesCount, int& eventsCount) {
  FrameGuard guard(frameLock_);
  // A mark the user switched off outlives the composition: it is found again on the new panes
  // by its file and line text, and written back at the end as if nothing had been composed.
  std::vector<TodayEntry> done;
  TakeDoneMarks(dates_, core_.Files.TodayEntries);
  TakeDoneMarks(events_, core_.Files.TodayEntries);
  for (TodayEntry& entry : core_.Files.TodayEntries)
    if (entry.done) done.push_back(std::move(entry));
  for (MessagePane* pane : {&dates_, &events_}) {
    pane->text.clear();
    pane->links.clear();
    pane->lines.clear();
    pane->colourEntries.clear();
    pane->hotSpots.clear();
    pane->hoveredLink = -1;
  }
  core_.Files.TodayEntries.clear();
  datesCount = core_.ComposeList(core_.Files.DatesFiles, dates_, session_.DatesTitle, core_.Settings.InformBefore,
                                 session_.ShortFormat);
  eventsCount = core_.ComposeList(core_.Files.EventsFiles, events_, session_.EventsTitle, core_.Settings.InformBefore,
                                  session_.ShortFormat);
  CarryDoneMarks(done, dates_, core_.Files.TodayEntries);
  CarryDoneMarks(std::move(done), events_, core_.Files.TodayEntries);
}

void MainWindowLogic::WatchNamedFiles() {
  std::vector<std::string> paths;
  for (const DateFileEntry& f : core_.Files.DatesFiles) paths.push_back(f.path);
  for (const DateFileEntry& f : core_.Files.EventsFiles) paths.push_back(f.path);
  for (const std::string& path : core_.Files.AphorismFiles) paths.push_back(path);
  fileWatch_.SetFiles(paths, SteadyMs());
}

void MainWindowLogic::WriteBackEndedDay() {
  FrameGuard guard(frameLock_);
  TakeDoneMarks(dates_, core_.Files.TodayEntries);
  TakeDoneMarks(events_, core_.Files.TodayEntries);
  core_.CommitDoneMarks();
  std::vector<std::string> written;
  for (const TodayEntry& entry : core_.Files.TodayEntries)
    if (entry.done) written.push_back(entry.path);
  fileWatch_.NoteOwnWrite(written);
  // The day's lines are done with: the new day's panes carry none of its marks, and the exit
  // finds nothing of it to write a second time.
  core_.Files.TodayEntries.clear();
  for (MessagePane* pane : {&dates_, &events_}) pane->lines.clear();
}

void MainWindowLogic::SetTrayTipFromCounts(int dates, int events) {
  std::string tip;
  if (dates != 0 || events != 0) {
    // The labels are the core's texts (language keys 5011 and 5012 replace them).
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on chained operator+.
    tip.append(core_.Language.Words.DatesLabel).append(" ").append(std::to_string(dates)).append(", ");
    tip.append(core_.Language.Words.EventsLabel).append(" ").append(std::to_string(events));
  } else {
    tip = core_.ResourceText(kStringProgramName);
  }
  std::lock_guard<std::mutex> lock(trayMutex_);
  trayTip_ = tip.substr(0, kTipLimit);
}

void MainWindowLogic::SetDefaultTitles() {
  if (session_.DatesTitle.empty()) session_.DatesTitle = core_.LanguageText(kStringDatesTip);
  if (session_.EventsTitle.empty()) session_.EventsTitle = core_.LanguageText(kStringEventsTip);
  host_.SetToolText(static_cast<int>(WindowTool::Dates), session_.DatesTitle);
  host_.SetToolText(static_cast<int>(WindowTool::Events), session_.EventsTitle);
}

void MainWindowLogic::TriggerSounds() {
  bool datesMarked, eventsMarked;
  {
    FrameGuard guard(frameLock_);
    datesMarked = !dates_.hotSpots.empty();
    eventsMarked = !events_.hotSpots.empty();
  }
  sound_.Play(datesMarked ? core_.Settings.DatesSound : std::string(),
              eventsMarked ? core_.Settings.EventsSound : std::string());
}

void MainWindowLogic::OnCreate() {
  core_.LoadSettings();
  notice_.Restore(core_.Settings.NoticeAnnounced);
  surface_.Create();
  {
    std::lock_guard<std::mutex> lock(trayMutex_);
    shownIcon_ = TrayIcon::Normal;
    trayTip_ = core_.ResourceText(kStringProgramName).substr(0, kTipLimit);
  }
  host_.CreateTooltips();
  state_.hidden = core_.Settings.Hidden;
  state_.autoScrollEnabled = core_.Settings.AutoList && !core_.Settings.Hidden;
  {
    FrameGuard guard(frameLock_);
    core_.NextAphorism(session_.Ticker);
  }
  int datesCount = 0, eventsCount = 0;
  ComposePanes(datesCount, eventsCount);
  if (datesCount != 0 || eventsCount != 0) SetTrayTipFromCounts(datesCount, eventsCount);
  state_.blink = !core_.Files.TodayEntries.empty();
  state_.countdown = core_.Settings.AutoExit ? core_.Settings.ExitDelay : 0;
  ApplySkin();
  ArmClock();
  WatchNamedFiles();
  ArmWatch();
  SetDefaultTitles();
  TriggerSounds();
}

// The tray icon is added once the window has been painted: adding it is a round trip to the
// shell's notification area that would otherwise delay the first sight of the window (under
// Wine a quarter of the start). Its tip and blinking were set at creation.
void MainWindowLogic::OnFirstShown() {
  trayWanted_ = true;
  trayShown_ = host_.AddTrayIcon(TrayIcon::Normal, TrayTip());
  AnnounceToday();
  scroll_.Start();
}

void MainWindowLogic::OnTrayAreaCreated() {
  if (!trayWanted_) return;  // not yet added, or already removed at the end
  trayShown_ = host_.AddTrayIcon(ShownTrayIcon(), TrayTip());
  AnnounceToday();  // what could not be shown without the icon; nothing twice
}

void MainWindowLogic::RefreshLists() {
  int datesCount = 0, eventsCount = 0;
  {
    FrameGuard guard(frameLock_);
    state_.autoScrollDirection = 1;
    for (MessagePane* pane : {&dates_, &events_}) pane->topIndex = pane->topOffset = 0;
    session_.DatesTitle.clear();
    session_.EventsTitle.clear();
    ComposePanes(datesCount, eventsCount);
    state_.blink = !core_.Files.TodayEntries.empty();
    state_.autoScrollEnabled = core_.Settings.AutoList;
  }
  SetTrayTipFromCounts(datesCount, eventsCount);
  SetDefaultTitles();  // sends to the tooltip control: outside the lock
  view_.ComputeScrollLimit(dates_);
  view_.ComputeScrollLimit(events_);
  view_.RenderPane(dates_);
  view_.RenderPane(events_);
  view_.PresentPane(dates_);
  view_.PresentPane(events_);
  state_.countdown = core_.Settings.AutoExit ? core_.Settings.ExitDelay : 0;
  DrawCountdown();
  TriggerSounds();
  WatchNamedFiles();  // the settings may name other files now
  WakeAnimation();    // new texts to scroll, the icon blinks again
  AnnounceToday();
}

void MainWindowLogic::RecomposeForChangedFiles() {
  int datesCount = 0, eventsCount = 0;
  {
    FrameGuard guard(frameLock_);
    const size_t todayBefore = core_.Files.TodayEntries.size();
    const std::string datesTop = LineAt(dates_.text, dates_.topIndex);
    const std::string eventsTop = LineAt(events_.text, events_.topIndex);
    const int datesOffset = dates_.topOffset, eventsOffset = events_.topOffset;
    core_.LoadAphorisms();
    session_.DatesTitle.clear();
    session_.EventsTitle.clear();
    ComposePanes(datesCount, eventsCount);
    if (core_.Files.TodayEntries.size() > todayBefore) state_.blink = true;  // a new today line asks for a look
    KeepTopLine(dates_, datesTop, datesOffset);
    KeepTopLine(events_, eventsTop, eventsOffset);
  }
  SetTrayTipFromCounts(datesCount, eventsCount);
  SetDefaultTitles();  // sends to the tooltip control: outside the lock
  for (MessagePane* pane : {&dates_, &events_}) {
    view_.ComputeScrollLimit(*pane);
    FrameGuard guard(frameLock_);
    if (pane->topIndex > pane->limitIndex) {
      pane->topIndex = pane->limitIndex;
      pane->topOffset = pane->limitOffset;
    }
  }
  view_.RenderPane(dates_);
  view_.RenderPane(events_);
  view_.PresentPane(dates_);
  view_.PresentPane(events_);
  WakeAnimation();
  AnnounceToday();  // a today line that was not there before
}

void MainWindowLogic::UpdateClock(bool drawn) {
  Clock* clock = core_.Ports().clock;
  if (!clock) return;
  LocalTime now = clock->Now();
  if (state_.clockDay == 0 && state_.clockMonth == 0 && state_.clockYear == 0) {
    state_.clockDay = now.day;
    state_.clockMonth = now.month;
    state_.clockYear = now.year;
  } else if (state_.clockDay != now.day || state_.clockMonth != now.month || state_.clockYear != now.year) {
    state_.clockDay = now.day;
    state_.clockMonth = now.month;
    state_.clockYear = now.year;
    WriteBackEndedDay();
    RefreshLists();  // midnight: the panes are composed for the new day
  }
  if (!drawn) return;

  const EngineWords& words = core_.Language.Words;
  const std::string& month = words.MonthNames[static_cast<size_t>(std::clamp(now.month, 1, 12) - 1)];
  std::string date;
  if (core_.Language.DateOrder != 0) {
    date.append(month).append(" ").append(std::to_string(now.day)).append(", ");
  } else {
    date.append(std::to_string(now.day)).append(" ").append(month);
  }
  date.append(" ").append(std::to_string(now.year));
  const std::string& weekday = words.WeekdayNames[static_cast<size_t>(std::clamp(now.weekday, 0, 6))];
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d", now.hour, now.minute);

  const SkinDescription& skin = core_.Skin.Model;
  FrameGuard guard(frameLock_);
  surface_.Restore(skin.StatusDateRectangle);
  surface_.Restore(skin.StatusDayRectangle);
  surface_.Restore(skin.StatusTimeRectangle);
  const std::uint32_t colour = skin.StatusTextColor;
  auto draw = [&](const Rect& r, const std::string& text) {
    surface_.DrawString(Point{r.left, r.top}, text, r, colour);
  };
  draw(skin.StatusDateRectangle, date);
  draw(skin.StatusDayRectangle, weekday);
  draw(skin.StatusTimeRectangle, time);
  surface_.Present(skin.StatusDateRectangle);
  surface_.Present(skin.StatusDayRectangle);
  surface_.Present(skin.StatusTimeRectangle);
  surface_.Flush();
}

void MainWindowLogic::DrawCountdown() {
  const SkinDescription& skin = core_.Skin.Model;
  const Rect& r = skin.AutoExitRectangle;
  FrameGuard guard(frameLock_);
  surface_.Restore(r);
  const int countdown = state_.countdown;
  if (core_.Settings.AutoExit && countdown > 0) {
    std::string text = std::to_string(countdown);
    int x = r.left + (r.Width() - surface_.TextWidth(text)) / 2;
    surface_.DrawString(Point{x, r.top}, text, r, skin.MainTextColor);
  }
  surface_.Present(r);
  surface_.Flush();
}

void MainWindowLogic::StepTicker() {
  const Rect& r = core_.Skin.Model.ScrollRectangle;
  std::string finishedText;
  bool passEnded = false;
  {
    FrameGuard guard(frameLock_);
    surface_.Restore(r);
    const std::string& text = session_.Ticker.Text;
    surface_.DrawMovingText(Point{r.right - state_.tickerOffset, r.top}, text, r, core_.Skin.Model.ScrollTextColor);
    if (state_.tickerRunning) ++state_.tickerOffset;
    const int width = surface_.TextWidth(text);
    surface_.Present(r);
    surface_.Flush();
    if (state_.tickerOffset >= r.Width() + width) {
      state_.tickerOffset = 0;
      if (!core_.Settings.OneRunPerStart) core_.NextAphorism(session_.Ticker);
      passEnded = true;
      finishedText = session_.Ticker.Text;
    }
  }
  // Outside the lock: the tooltip belongs to the user-interface thread, which may be waiting
  // for the lock.
  if (passEnded && !finishedText.empty()) host_.SetToolText(static_cast<int>(WindowTool::Ticker), finishedText);
}

void MainWindowLogic::OnTimer(int id) {
  if (id == kWatchTimer) {
    PollWatchedFiles();
    return;
  }
  UpdateClock(!state_.hidden && !Unseen());  // unseen, only the day is checked
  if (core_.Settings.AutoExit && state_.countdown > 0 && !state_.hidden && !state_.windowDrag && openModals_ == 0) {
    if (--state_.countdown == 0) {
      host_.DestroyWindow();
      return;
    }
    DrawCountdown();
  }
  ArmClock();
}

void MainWindowLogic::ArmClock() {
  Clock* clock = core_.Ports().clock;
  const bool counting = core_.Settings.AutoExit && state_.countdown > 0 && !state_.hidden;
  const int period =
      ClockPeriodMs((!state_.hidden && !Unseen()) || counting || !clock, clock ? clock->Now() : LocalTime{});
  // A second's period is set once and left running; a long wait is set anew on each tick, so
  // that it keeps aiming at midnight.
  if (period == clockPeriodMs_ && period == kClockSecondMs) return;
  host_.StartTimer(kClockTimer, period);
  clockPeriodMs_ = period;
}

void MainWindowLogic::OnFolderChanged() { PollWatchedFiles(); }

void MainWindowLogic::PollWatchedFiles() {
  if (fileWatch_.Poll(SteadyMs())) RecomposeForChangedFiles();
  ArmWatch();
}

void MainWindowLogic::ArmWatch() {
  // Short ticks only while a change settles; otherwise the stamps' safety check.
  const int period =
      fileWatch_.Pending() ? static_cast<int>(FileWatch::kSettleMs) : static_cast<int>(FileWatch::kFallbackMs);
  if (period == watchPeriodMs_) return;
  host_.StartTimer(kWatchTimer, period);
  watchPeriodMs_ = period;
}

void MainWindowLogic::OnTimeChanged() {
  UpdateClock();
  ArmClock();
}

void MainWindowLogic::OnPaint(const Rect& invalid) {
  FrameGuard guard(frameLock_);
  surface_.Present(invalid);
  surface_.Flush();
}

void MainWindowLogic::OnSessionLocked(bool locked) {
  state_.sessionLocked = locked;
  UpdateClock();
  ArmClock();
  WakeAnimation();
  if (!locked && noticeWaits_) AnnounceToday();
}

void MainWindowLogic::OnDisplayOn(bool on) {
  state_.displayOff = !on;
  UpdateClock();
  ArmClock();
  WakeAnimation();
}

void MainWindowLogic::OnResume() {
  UpdateClock();  // the midnight refresh, should a day have passed in the sleep
  ArmClock();
  WakeAnimation();
}

void MainWindowLogic::SaveSettings() {
  {
    // The marks the user switched off go back into their files with the settings.
    FrameGuard guard(frameLock_);
    TakeDoneMarks(dates_, core_.Files.TodayEntries);
    TakeDoneMarks(events_, core_.Files.TodayEntries);
  }
  core_.SaveSettings(state_.clockDay, state_.clockMonth, state_.clockYear);
}

void MainWindowLogic::OnDestroy() {
  scroll_.Stop();
  sound_.Stop();
  // The scroll thread may be blocked in a call that this thread must serve (a tooltip text,
  // a window move), so the wait serves sent messages instead of blocking.
  const auto started = std::chrono::steady_clock::now();
  while (!scroll_.Left() || !sound_.Left() ||
         std::chrono::steady_clock::now() - started < std::chrono::milliseconds(200)) {
    host_.ServeSentMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  scroll_.Join();
  sound_.Join();
  host_.KillTimer(kClockTimer);
  host_.KillTimer(kWatchTimer);
  trayWanted_ = false;
  host_.DeleteTrayIcon();
  surface_.Release();
  SaveSettings();
}

std::string MainWindowLogic::PaneText(PaneId id) {
  FrameGuard guard(frameLock_);
  return Pane(id).text;
}

std::vector<PaneLink> MainWindowLogic::PaneLinks(PaneId id) {
  FrameGuard guard(frameLock_);
  return Pane(id).links;
}

TrayIcon MainWindowLogic::ShownTrayIcon() {
  std::lock_guard<std::mutex> lock(trayMutex_);
  return shownIcon_;
}

// Must not be called with trayMutex_ held: std::mutex cannot be locked twice by one thread.
// UpdateTrayIcon therefore reads trayTip_ directly.
std::string MainWindowLogic::TrayTip() {
  std::lock_guard<std::mutex> lock(trayMutex_);
  return trayTip_;
}

}  // namespace qv
