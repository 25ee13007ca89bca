// MainWindowLogic: the main window's behaviour without the platform — creation, the status
// fields, the ticker, the countdown, the two message panes, mouse and key gestures, the tray
// icon, the animation step, skin switching, the timer and the order of the destroy handler.
// The Win32 window procedure translates messages into the On... calls; everything drawn or
// asked of the window goes through the Surface and WindowHost ports.
#pragma once

#include <bitset>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/logic/AnimationSchedule.h"
#include "app/logic/FileWatch.h"
#include "app/logic/PaneView.h"
#include "app/logic/ScrollThread.h"
#include "app/logic/SoundThread.h"
#include "app/logic/TodayNotice.h"
#include "app/logic/WindowSession.h"
#include "app/logic/WindowState.h"
#include "engine/CalendarDate.h"
#include "engine/MessagePane.h"
#include "engine/UserFileEdit.h"
#include "platform/Threads.h"
#include "platform/WindowHost.h"
#include "resources/ResourceIds.h"
#include "windows/entry/EntryFiles.h"
#include "windows/settings/SettingsOwner.h"

namespace qv {

class CompanionWindows;
class ReminderCore;
class SkinSource;
class SoundPlayer;
class Surface;

// The ports the logic works through; all are owned by the window procedure's side and outlive
// the logic object.
struct MainWindowPorts {
  Surface* surface = nullptr;
  WindowHost* host = nullptr;
  CompanionWindows* companions = nullptr;
  SkinSource* skins = nullptr;
  SoundPlayer* sound = nullptr;
  ThreadPriority* priority = nullptr;  // may be null: the scroll thread keeps normal priority
  FolderWatch* watch = nullptr;        // may be null: changed files show at the next F5 only
};

// The mouse messages the tray icon's callback carries.
enum class TrayMouse { LeftDoubleClick, LeftUp, RightUp, MiddleUp, BalloonClick, Other };

enum class PaneId { Dates, Events };

// Virtual-key codes the key-up handler knows.
// The window's tooltip tools, numbered from 1 as the host counts them.
enum class WindowTool : int { Header = 1, Exit, Hide, About, Menu, Dates, Events, Time, Weekday, Date, Ticker };

inline constexpr int kKeyF1 = 0x70;
inline constexpr int kKeyF4 = 0x73;
inline constexpr int kKeyF5 = 0x74;
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeyInsert = 0x2D;

// Menu commands: those of menu 1, then the skins found and the files of the three lists.
inline constexpr int kCommandAbout = IDM_ABOUT;
inline constexpr int kCommandHide = IDM_HIDE;
inline constexpr int kCommandExit = IDM_EXIT;
inline constexpr int kCommandHelp = IDM_HELP;
inline constexpr int kCommandSettings = IDM_SETTINGS;
inline constexpr int kCommandAddEntry = IDM_ADD_ENTRY;
inline constexpr int kCommandBuiltInSkin = IDM_BUILT_IN_SKIN;
inline constexpr int kCommandChooseSkin = IDM_CHOOSE_SKIN;
inline constexpr int kCommandImport = IDM_IMPORT;
inline constexpr int kCommandFirstSkin = 2000;
inline constexpr int kMaxListedSkins = 1000;  // commands 2000..2999
inline constexpr int kCommandFirstDatesFile = 10000;
inline constexpr int kCommandFirstEventsFile = 11000;
inline constexpr int kCommandFirstAphorismFile = 12000;

inline constexpr int kClockTimer = 1;
inline constexpr int kWatchTimer = 2;  // short while a changed file settles: it shows within a second

// The settings dialog reaches the sound thread and the tooltips through the owner interface.
class MainWindowLogic final : private SettingsOwner {
 public:
  // The core is owned by the window and outlives this object. The sound thread starts here.
  MainWindowLogic(ReminderCore& core, WindowSession& session, const MainWindowPorts& ports);
  ~MainWindowLogic();
  MainWindowLogic(const MainWindowLogic&) = delete;
  MainWindowLogic& operator=(const MainWindowLogic&) = delete;

  // The program's command line, consumed as a skin path by the first ApplySkin.
  void SetCommandLine(const std::string& commandLine) { commandLine_ = commandLine; }

  // --- message handlers ------------------------------------------------------------------
  void OnCreate();  // after default creation processing
  // After the window is first shown and painted (or hidden to the tray): the tray icon, and the
  // scroll thread, which blinks it.
  void OnFirstShown();
  // The clock, and the countdown unless it is held (hidden, dragged, a modal window open); the
  // watch timer's ticks look at the watched files.
  void OnTimer(int id = kClockTimer);
  void OnLButtonDown(Point p);
  void OnLButtonUp(Point p);
  void OnLButtonDblClk(Point p);
  void OnMouseMove(Point p);
  void OnRButtonUp(Point p);
  // A key counts on its release, and only when it was pressed while this window had the
  // keyboard: the release of the Escape that closed a pop-up menu, or of a key pressed in
  // another window, does nothing here.
  void OnKeyDown(int virtualKey);
  void OnKeyUp(int virtualKey);
  void OnCommand(int command);
  void OnMenuInit();  // a pop-up menu opens: the skin cursor
  void OnTrayMessage(TrayMouse mouse);
  // The shell's notification area was made (again): Explorer restarted, or it came up after
  // the program, as at log-on. The icon it lost, or never took, is added with the look and tip
  // it has now.
  void OnTrayAreaCreated();
  // The first dropped file only: a contacts or calendar file opens the import dialog, anything
  // else is taken for a skin.
  void OnDropFile(const std::string& path);
  // The window went to a monitor of another scale (or the scale changed): the top-left corner
  // of the rectangle the system suggests.
  void OnDpiChanged(Point suggestedTopLeft);
  void OnSkinRequestFromSecondCopy(const std::string& commandLine);
  void OnPaint(const Rect& invalid);
  // The window is going: the scroll and sound threads are stopped and waited for (at least
  // 200 ms, serving sent messages meanwhile), then the clock timer, the tray icon and the
  // surfaces go, and the settings are saved with the clock's date.
  void OnDestroy();
  // Log-off: the settings are saved, the window stays.
  void SaveSettings();
  // The session locked or unlocked, the display off or on: while either is unseen the ticker
  // and the panes stand still, and go on from where they stood. The clock keeps running.
  void OnSessionLocked(bool locked);
  void OnDisplayOn(bool on);
  // The computer woke from a sleep: the day is checked at once.
  void OnResume();
  // The system's clock was set: the day is checked at once and the clock's wait aimed anew.
  void OnTimeChanged();
  // The folder watch tells that a watched folder changed.
  void OnFolderChanged();

  // --- operations ------------------------------------------------------------------------
  void RefreshLists();
  // A named file changed on disk: the panes (and the ticker's text) are composed again, the
  // view kept on the line it showed at the top where that line is still there.
  void RecomposeForChangedFiles();
  void RunImport(const std::vector<std::string>& sources);
  void HideToTray();
  // The entry dialog for a new entry on day (today when invalid), then the line appended to
  // its file; a file made and named first when the settings name none.
  void AddEntryOn(CalendarDate day);
  // Change and removal of the line of a pane at p, the right click's entries.
  void ChangeEntryAt(PaneId id, int line);
  void RemoveEntryAt(PaneId id, int line);
  void ApplySkin();
  bool LoadSkinArchive();
  void RegisterSkinTooltips();
  void BuildSkinMenu();
  void RemoveSkinMenu();
  // The midnight check, and unless told otherwise the date, weekday and time drawn.
  void UpdateClock(bool drawn = true);
  void DrawCountdown();
  void StepTicker();
  void AnimationStep();
  // The scroll thread's schedule: what the steps have to do now, the counters they advance,
  // the steps to the next that acts, and the counting of quiet steps.
  AnimationDemand Demand();
  AnimationCounters Counters() const;
  int StepsToNextAction();
  void CountQuietSteps(int steps);
  void UpdateTrayIcon();
  void UpdateHover();

  // --- accessors -------------------------------------------------------------------------
  FrameLock& Lock() { return frameLock_; }
  // The panes themselves; callers hold Lock() while they read them.
  MessagePane& Pane(PaneId id) { return id == PaneId::Dates ? dates_ : events_; }
  // Copies taken under the lock, for the query protocol.
  std::string PaneText(PaneId id);
  std::vector<PaneLink> PaneLinks(PaneId id);
  MainWindowState& State() { return state_; }
  PaneView& Panes() { return view_; }
  const std::vector<std::string>& SkinNames() const { return skinNames_; }
  const std::string& SkinFolder() const { return skinFolder_; }
  TrayIcon ShownTrayIcon();
  std::string TrayTip();
  SoundThread& Sounds() { return sound_; }

 private:
  enum class ButtonLook { Normal, Focus, Pressed };

  // One notification of today's lines not yet announced today, once the tray icon is there;
  // while the session is locked it waits for the unlock.
  void AnnounceToday();

  // Empties both panes and TodayEntries and composes them again; the today counts.
  void ComposePanes(int& datesCount, int& eventsCount);
  // After a write of an entry: the message of a refusal, or the panes composed again.
  void AfterEntryWrite(EditOutcome outcome, const std::vector<std::string>& written);
  bool Ask(const std::string& text);
  void Tell(const std::string& text);
  bool OriginAt(PaneId id, int line, EntryOrigin& origin);
  // The pane's menu: its list's files, and a change and a removal for a line of a file.
  void ShowPaneMenu(PaneId id, int firstCommand, std::vector<std::string> paths, Point p);
  // The dates, events and aphorism files the settings name now are the ones watched.
  void WatchNamedFiles();
  // At a day change: the marks the user switched off on the day that ended go into their files.
  void WriteBackEndedDay();
  void SetTrayTipFromCounts(int dates, int events);
  void SetDefaultTitles();
  void TriggerSounds();
  void BindPanesToSkin();
  void CentreAndStorePosition();
  // Another skin archive: stored as the current skin, applied, and the window centred on it.
  void SwitchToSkin(const std::string& path);
  void ArrowPress(PaneArrow arrow);
  void PanePress(MessagePane& pane, std::atomic<bool>& pressFlag, Point p);
  void DragText(MessagePane& pane, Point p);
  void ActOnButton(FaceButton button);
  // The button whose rectangle holds the point (1 Exit, 2 Hide, 3 About, 4 Menu), or 0; under
  // the frame lock, since a skin change replaces the rectangles.
  FaceButton ButtonAt(Point p) const;
  void ShowMenuFromButton();
  void ShowFileMenu(int firstCommand, const std::vector<std::string>& paths, Point p);
  void OpenHelp();
  void OpenListedFile(int command);
  // A modal window (the settings dialog, the skin chooser) is to open: false, and the open one
  // brought to the front, when one is open already, whichever way the second was asked for.
  bool BeginModal();
  void EndModal() { --openModals_; }
  void RunSettings();
  void ChooseSkin();
  void DrawButton(FaceButton button, ButtonLook look);
  void SlideStep();
  bool Unseen() const { return state_.sessionLocked || state_.displayOff; }
  // The clock ticks every second while it is seen or counts down, and waits for the next
  // midnight otherwise; the watch ticks quickly only while a change of a file settles.
  void ArmClock();
  void ArmWatch();
  void PollWatchedFiles();
  // Something that may make a step due sooner has happened: the scroll thread looks again.
  void WakeAnimation() { scroll_.Wake(); }
  PaneArrow ArrowAt(Point p) const;
  MessagePane& ArrowPane(PaneArrow arrow) {
    return arrow == PaneArrow::DatesUp || arrow == PaneArrow::DatesDown ? dates_ : events_;
  }
  static bool ScrollsUp(PaneArrow arrow) { return arrow == PaneArrow::DatesUp || arrow == PaneArrow::EventsUp; }
  std::string SkinFolderOf(const std::string& path) const;
  // The folder the skin menu lists: the current archive's, or, while no archive is named, the
  // skins folder beside the program.
  std::string ListedSkinFolder() const;

  ReminderCore& core_;
  WindowSession& session_;
  Surface& surface_;
  WindowHost& host_;
  CompanionWindows& companions_;
  SkinSource& skins_;

  FrameLock frameLock_;
  MessagePane dates_;
  MessagePane events_;
  PaneView view_;
  MainWindowState state_;
  std::bitset<256> keysDown_;  // virtual keys pressed here and not yet released
  // Modal windows of the program now open over the main window: the countdown is held while
  // there is any. A count, since a modal window's loop serves the main window's messages too.
  int openModals_ = 0;
  std::string commandLine_;

  // The tray icon record: the icon now shown and the tip; both threads update it.
  std::mutex trayMutex_;
  TrayIcon shownIcon_ = TrayIcon::Normal;
  std::string trayTip_;

  // Skin switching: the folder the current archive was extracted into, its description, and
  // the names listed in the skin sub-menu the last time it was built.
  std::string skinFolder_;
  std::string descriptionPath_;
  std::vector<std::string> skinNames_;

  // The tray icon: whether it belongs in the notification area (from the first paint to the
  // end), and whether the shell took it. Today's notification: what it announced today, and
  // whether it waits for the session to be unlocked.
  bool trayWanted_ = false;
  bool trayShown_ = false;
  TodayNotice notice_;
  bool noticeWaits_ = false;

  FileWatch fileWatch_;
  int clockPeriodMs_ = 0;  // the periods the two timers were last set to
  int watchPeriodMs_ = 0;
  SoundThread sound_;
  ScrollThread scroll_;
  std::atomic<bool> hoverScheduled_{false};  // the scroll thread's last schedule ran the hover

  void PlaySounds(const std::string& first, const std::string& second) override;
  void ActivateTooltips(bool active) override;
};

}  // namespace qv
