// The main window's behaviour driven by simulated input: the countdown, the ticker, auto-scroll,
// arrows, markers, buttons, hiding, typed words, the tray icon, skin switching and shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "app/logic/ClockSchedule.h"
#include "app/logic/MainWindowLogic.h"
#include "app/logic/QueryAnswer.h"
#include "app/logic/SkinLibrary.h"
#include "app/shell/QueryProtocol.h"
#include "engine/ReminderCore.h"
#include "resources/BuiltinStrings.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/TestText.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

using test::TestSurface;
using Op = TestSurface::Op;

const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";
constexpr RegistryRoot kHKCU = RegistryRoot::CurrentUser;

// Each line takes four characters including its line end, which lets a test turn a character index
// into a line number by dividing by 4.
std::string ManyLines(int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += "ab\r\n";
  return text;
}

// Integer division rounds towards zero: the exit button {374, 10, 390, 26} gives {382, 18}, well
// inside its edges.
Point Centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct LogicFixture : ::testing::Test, test::CoreDoubles {
  TestSurface surface;
  test::FakeWindowHost host;
  test::FakeCompanions companions;
  test::FakeSkinSource skins;
  test::FakeSoundPlayer sound;
  test::FakeFolderWatch watch;
  std::unique_ptr<MainWindowLogic> logic;
  const SkinDescription skin = test::FakeSkinSource::BuiltIn();

  LogicFixture() {
    skins.files = &files;
    registry.SetNumber(kHKCU, kKey, "Speed", 1);
  }
  void Number(const std::string& name, int value) { registry.SetNumber(kHKCU, kKey, name, value); }
  void Text(const std::string& name, const std::string& value) { registry.SetString(kHKCU, kKey, name, value); }
  void Build() {
    MainWindowPorts ports{&surface, &host, &companions, &skins, &sound, nullptr, &watch};
    logic = std::make_unique<MainWindowLogic>(core, session, ports);
  }
  // A key pressed and released while the main window has the keyboard.
  void Press(int virtualKey) {
    logic->OnKeyDown(virtualKey);
    logic->OnKeyUp(virtualKey);
  }
  // A click on the check image of the k-th today line of the dates pane.
  void ClickDatesCheck(size_t k) {
    const Point p = Centre(Dates().hotSpots[k].rect);
    logic->OnLButtonDown(p);
    logic->OnLButtonUp(p);
  }
  void Create(const std::string& commandLine = {}) {
    Build();
    logic->SetCommandLine(commandLine);
    logic->OnCreate();
    surface.Take();
  }
  MessagePane& Dates() { return logic->Pane(PaneId::Dates); }
  void SetDates(const std::string& text) {
    FrameGuard guard(logic->Lock());
    Dates().text = text;
    Dates().topIndex = Dates().topOffset = 0;
    logic->Panes().ComputeScrollLimit(Dates());
    logic->Panes().RenderPane(Dates());
    surface.Take();
  }
  std::vector<std::string> CountdownTexts() {
    std::vector<std::string> out;
    for (const auto& r : TestSurface::TextsIn(surface.Take(), skin.AutoExitRectangle)) out.push_back(r.text);
    return out;
  }
  MainWindowState& State() { return logic->State(); }
};

// With a delay of 5 the ticks show 4, 3, 2 and 1, and the fifth tick destroys the window.
TEST_F(LogicFixture, CountdownFromFiveShowsFourToOneThenEndsTheProgram) {
  Number("AutoExit", 1);
  Number("ExitDelay", 5);
  Create();
  // The timer runs once a second, so one OnTimer call stands for one second of countdown.
  EXPECT_EQ(host.timers[kClockTimer], 1000);
  for (int shown : {4, 3, 2, 1}) {
    logic->OnTimer();
    EXPECT_EQ(CountdownTexts(), (std::vector<std::string>{std::to_string(shown)}));
    EXPECT_EQ(host.destroys, 0);
  }
  logic->OnTimer();
  EXPECT_EQ(host.destroys, 1);
}

TEST_F(LogicFixture, HidingAndDraggingPauseTheCountdownAndTheTrayClickResumesIt) {
  Number("AutoExit", 1);
  Number("ExitDelay", 10);
  Create();
  logic->OnTimer();
  EXPECT_EQ(State().countdown, 9);
  logic->HideToTray();
  EXPECT_FALSE(host.visible);
  // Three ticks while hidden would bring 9 down to 6 if hiding did not pause the countdown.
  for (int k = 0; k < 3; ++k) logic->OnTimer();
  EXPECT_EQ(State().countdown, 9);
  logic->OnTrayMessage(TrayMouse::LeftUp);
  EXPECT_TRUE(host.visible);
  logic->OnTimer();
  EXPECT_EQ(State().countdown, 8);
  // A pressed header counts as dragging even without a mouse move, so the tick that follows leaves
  // 8 as it is.
  logic->OnLButtonDown(Centre(skin.HeaderRectangle));
  logic->OnTimer();
  EXPECT_EQ(State().countdown, 8);
  logic->OnLButtonUp(Centre(skin.HeaderRectangle));
  logic->OnTimer();
  EXPECT_EQ(State().countdown, 7);
}

TEST_F(LogicFixture, F5RestartsTheCountdownAndEscapeCancelsIt) {
  Number("AutoExit", 1);
  Number("ExitDelay", 10);
  Create();
  logic->OnTimer();
  logic->OnTimer();
  // Drops the two ticks' drawing, so the "10" found below can only come from the F5 press.
  surface.Take();
  Press(kKeyF5);
  EXPECT_EQ(State().countdown, 10);
  EXPECT_EQ(CountdownTexts(), (std::vector<std::string>{"10"}));  // shown at once
  // The release of the Escape that closed a pop-up menu (its press went to the menu).
  logic->OnKeyUp(kKeyEscape);
  EXPECT_EQ(State().countdown, 10);
  Press(kKeyEscape);
  EXPECT_EQ(State().countdown, 0);
  auto ops = surface.Take();
  EXPECT_TRUE(TestSurface::TextsIn(ops, skin.AutoExitRectangle).empty());
  // Cancelling erases the number by restoring the background under it, exactly once, and draws no
  // new text there.
  EXPECT_EQ(TestSurface::Count(ops, Op::Restore, skin.AutoExitRectangle), 1);
  // Twenty ticks are twice the full delay, so a countdown that was still running would have ended
  // the program by now.
  for (int k = 0; k < 20; ++k) logic->OnTimer();
  EXPECT_EQ(host.destroys, 0);
}

// While the settings dialog runs, its loop serves the main window's commands: from the tray
// icon's menu, a second copy or a query. None opens a second modal window, and the countdown
// does not run out under the open one, however often it is restarted meanwhile.
TEST_F(LogicFixture, ASecondModalCommandBringsTheOpenOneForwardAndTheCountdownIsHeldUnderIt) {
  Number("AutoExit", 1);
  Number("ExitDelay", 5);
  Create();
  companions.settingsResult = true;
  companions.chosenSkin = "C:\\skins\\other.qvs";
  int destroysUnderTheDialog = -1;
  companions.whileOpen = [&] {
    logic->OnCommand(kCommandSettings);
    logic->OnCommand(kCommandChooseSkin);
    logic->OnSkinRequestFromSecondCopy("C:\\skins\\third.qvs");
    AnswerQuery(*logic, static_cast<int>(QueryCode::Refresh));  // restarts the countdown
    for (int k = 0; k < 20; ++k) logic->OnTimer();
    destroysUnderTheDialog = host.destroys;
  };
  const int foregrounds = host.foregrounds;
  logic->OnCommand(kCommandSettings);
  EXPECT_EQ(companions.settingsRuns, 1);
  EXPECT_EQ(companions.chooserRuns, 0);
  EXPECT_EQ(companions.modalsBroughtForward, 3);  // the second copy's request brings it forward too
  EXPECT_EQ(host.foregrounds, foregrounds);       // and not the main window under it
  EXPECT_EQ(destroysUnderTheDialog, 0);
  // Closed with OK: the countdown starts again and runs.
  EXPECT_EQ(State().countdown, 5);
  for (int k = 0; k < 5; ++k) logic->OnTimer();
  EXPECT_EQ(host.destroys, 1);

  // The chooser the same way; once it has closed, the settings open as asked.
  companions.whileOpen = [&] { logic->OnCommand(kCommandSettings); };
  logic->OnCommand(kCommandChooseSkin);
  EXPECT_EQ(companions.chooserRuns, 1);
  EXPECT_EQ(companions.settingsRuns, 1);
  companions.whileOpen = nullptr;
  logic->OnCommand(kCommandSettings);
  EXPECT_EQ(companions.settingsRuns, 2);
}

TEST_F(LogicFixture, CancelledSettingsLeaveTheCountdownWhereItWas) {
  Number("AutoExit", 1);
  Number("ExitDelay", 10);
  Create();
  logic->OnTimer();
  companions.whileOpen = [&] {
    for (int k = 0; k < 3; ++k) logic->OnTimer();
  };
  logic->OnCommand(kCommandSettings);
  EXPECT_EQ(State().countdown, 9);
  logic->OnTimer();
  EXPECT_EQ(State().countdown, 8);
}

TEST_F(LogicFixture, TickerMovesOnEverySpeedPlusFirstStep) {
  struct Row {
    int speed;
    std::vector<int> offsets;
  } rows[] = {{0, {1, 2, 3, 4, 5, 6}}, {1, {1, 1, 2, 2, 3, 3}}, {2, {1, 1, 1, 2, 2, 2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.speed);
    Number("Speed", row.speed);
    Create();
    session.Ticker.Text = "hello";
    std::vector<int> offsets;
    for (int k = 0; k < 6; ++k) {
      logic->AnimationStep();
      offsets.push_back(State().tickerOffset);
    }
    EXPECT_EQ(offsets, row.offsets);
    logic.reset();
  }
}

// What each animation step showed, by its number: the drawing and the tray icon. Run step by
// step, as the thread ran before, or by the schedule, the quiet steps counted and skipped.
std::map<int, std::string> StepsShown(MainWindowLogic& logic, TestSurface& surface, test::FakeWindowHost& host,
                                      bool scheduled, int steps) {
  std::map<int, std::string> shown;
  auto note = [&](int step) {
    std::string seen;
    for (const TestSurface::Record& r : surface.Take())
      seen += std::to_string(static_cast<int>(r.op)) + " " + std::to_string(r.rect.left) + "," +
              std::to_string(r.rect.top) + " " + std::to_string(r.point.x) + "," + std::to_string(r.point.y) + " " +
              r.text + ";";
    if (host.trayModifications != 0) seen += host.trayIcon == TrayIcon::Blink ? "blink" : "normal";
    if (!seen.empty()) shown[step] = seen;
    host.trayModifications = 0;
  };
  for (int step = 0; step < steps;) {
    int next = 1;
    if (scheduled) {
      next = logic.StepsToNextAction();
      if (next == 0 || step + next > steps) break;
      logic.CountQuietSteps(next - 1);
    }
    logic.AnimationStep();
    step += next;
    note(step);
  }
  return shown;
}

TEST_F(LogicFixture, TheScheduleRunsTheSameStepsAtTheSameTimesAtEverySpeed) {
  struct Row {
    const char* state;
    bool hidden, mouseOver, blink, ticker;
  } rows[] = {{"shown: ticker, panes, blink", false, false, true, true},
              {"shown, mouse over the window", false, true, false, true},
              {"shown, panes only", false, false, false, false},
              {"hidden, blinking", true, false, true, true}};
  for (int speed = 0; speed <= 2; ++speed) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.state) + ", Speed " + std::to_string(speed));
      Number("Speed", speed);
      Number("AutoList", 1);
      std::map<int, std::string> runs[2];
      for (bool scheduled : {false, true}) {
        Create();
        session.Ticker.Text = row.ticker ? "hello" : "";
        SetDates(ManyLines(40));
        State().autoScrollDelay = 3;
        State().blink = row.blink ? 1 : 0;
        State().hidden = row.hidden ? 1 : 0;
        host.cursor = row.mouseOver ? Centre(skin.MenuRectangle) : Point{-100, -100};
        host.trayModifications = 0;
        runs[scheduled] = StepsShown(*logic, surface, host, scheduled, 700);
        logic.reset();
      }
      EXPECT_FALSE(runs[0].empty());
      EXPECT_EQ(runs[1].size(), runs[0].size());
      auto differs = std::mismatch(runs[0].begin(), runs[0].end(), runs[1].begin(), runs[1].end());
      if (differs.first != runs[0].end())
        ADD_FAILURE() << "step " << differs.first->first << " shows " << differs.first->second << "; by the schedule "
                      << (differs.second != runs[1].end()
                              ? "step " + std::to_string(differs.second->first) + " shows " + differs.second->second
                              : std::string("nothing more"));
    }
  }
}

TEST_F(LogicFixture, NothingDueNoStepIsScheduled) {
  Create();
  session.Ticker.Text.clear();
  State().blink = 0;
  EXPECT_EQ(logic->StepsToNextAction(), 0);  // the thread waits until woken
  State().blink = 1;
  EXPECT_GT(logic->StepsToNextAction(), 0);
  State().blink = 0;
  host.cursor = Centre(skin.DatesRectangle);  // the mouse comes over the window
  EXPECT_GT(logic->StepsToNextAction(), 0);
  host.cursor = Point{-100, -100};
  EXPECT_EQ(logic->StepsToNextAction(), 0);
  session.Ticker.Text = "hello";
  EXPECT_EQ(logic->StepsToNextAction(), 1);
  logic->OnSessionLocked(true);  // nothing is seen: the ticker stands
  EXPECT_EQ(logic->StepsToNextAction(), 0);
  const int offset = State().tickerOffset;
  for (int k = 0; k < 10; ++k) logic->AnimationStep();
  EXPECT_EQ(State().tickerOffset, offset);
  logic->OnSessionLocked(false);
  logic->OnDisplayOn(false);
  EXPECT_EQ(logic->StepsToNextAction(), 0);
  logic->OnDisplayOn(true);
  logic->AnimationStep();
  EXPECT_EQ(State().tickerOffset, offset + 1);  // on from where it stood
}

TEST_F(LogicFixture, UnseenTheClockChecksTheDayButDrawsNothingAndResumeChecksAtOnce) {
  files.files["C:\\dates.txt"] = test::U("11.11 Завтрашнее\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  logic->OnTimer();
  EXPECT_EQ(host.timers[kClockTimer], 1000);
  logic->HideToTray();
  surface.Take();
  logic->OnTimer();
  EXPECT_TRUE(TestSurface::TextsIn(surface.Take(), skin.StatusTimeRectangle).empty());
  EXPECT_EQ(host.timers[kClockTimer], kClockLongestWaitMs);  // 06:12: midnight is far
  clock.now = LocalTime{2001, 11, 10, 6, 23, 59, 50};
  logic->OnTimer();
  EXPECT_EQ(host.timers[kClockTimer], 10500);  // aimed just past midnight
  clock.now =
      LocalTime{2001, 11, 11, 0, 0, 0, 0};  // midnight passed while hidden: the panes are composed for the new day
  logic->OnTimer();
  EXPECT_NE(Dates().text.find('+'), std::string::npos);
  logic->OnTrayMessage(TrayMouse::LeftUp);  // seen again: drawn at once, and every second
  EXPECT_FALSE(TestSurface::TextsIn(surface.Take(), skin.StatusTimeRectangle).empty());
  EXPECT_EQ(host.timers[kClockTimer], 1000);
  clock.now.day = 12;  // a sleep of the computer past midnight
  logic->OnResume();
  EXPECT_EQ(Dates().text.find('+'), std::string::npos);
}

// Locked, the clock waits for midnight; the auto-exit countdown, which goes on while the
// window stands locked, keeps it at a second.
TEST_F(LogicFixture, LockedTheClockWaitsForMidnight) {
  Create();
  logic->OnSessionLocked(true);
  EXPECT_EQ(host.timers[kClockTimer], kClockLongestWaitMs);
  logic->OnSessionLocked(false);
  EXPECT_EQ(host.timers[kClockTimer], 1000);
}

TEST_F(LogicFixture, LockedTheCountdownStillCountsEverySecond) {
  Number("AutoExit", 1);
  Number("ExitDelay", 50);
  Create();
  logic->OnSessionLocked(true);
  EXPECT_EQ(host.timers[kClockTimer], 1000);
}

TEST_F(LogicFixture, TickerPassEndsAfterWidthPlusTextWidthAndSetsItsTooltip) {
  Number("Speed", 0);
  Create();
  session.Ticker.Text = "ab";  // 12 pixels; the ticker is 165 wide
  for (int k = 0; k < 176; ++k) logic->AnimationStep();
  EXPECT_EQ(State().tickerOffset, 176);
  logic->AnimationStep();
  EXPECT_EQ(State().tickerOffset, 0);
  // The ticker text is drawn from the right edge minus the offset.
  logic->AnimationStep();
  auto texts = TestSurface::TextsIn(surface.Take(), skin.ScrollRectangle);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().point, (Point{skin.ScrollRectangle.right, skin.ScrollRectangle.top}));
}

TEST_F(LogicFixture, AutoScrollOfAPaneThatFitsOnlyResetsItsDelay) {
  Number("AutoList", 1);
  Number("Speed", 0);
  Create();
  // Two lines are 24 pixels high and the pane is 149 - 62 = 87, so there is nothing to scroll.
  SetDates("ab\r\ncd\r\n");
  EXPECT_EQ(State().autoScrollEnabled, 1);
  // Clearing the delay makes the very next step try to scroll instead of counting down first.
  State().autoScrollDelay = 0;
  logic->AnimationStep();
  EXPECT_EQ(State().autoScrollDelay, 200);
  EXPECT_EQ(State().autoScrollDirection, 1);
  EXPECT_EQ(Dates().topOffset, 0);
  EXPECT_EQ(Dates().topIndex, 0);

  // A pane with more below moves one pixel, then waits four steps.
  SetDates(ManyLines(20));
  State().autoScrollDelay = 0;
  logic->AnimationStep();
  // The offset runs negative as the text moves up: -1 means that one pixel of the top line is
  // hidden.
  EXPECT_EQ(Dates().topOffset, -1);
  EXPECT_EQ(State().autoScrollDelay, 4);
}

// Covers the three phases of a held arrow: a line at once, a pause of fifty steps, then a line
// every ten steps until the release.
TEST_F(LogicFixture, HoldingAnArrowScrollsOneLineAtOnceThenAfterFiftyStepsEveryTen) {
  Create();
  SetDates(ManyLines(30));
  // Every line is "ab" and 12 pixels high: the view's distance from the top in pixels.
  auto scrolled = [&] { return Dates().topIndex / 4 * 12 - Dates().topOffset; };
  // One pixel inside the corner, to be clearly on the arrow and not on its edge.
  const Point downArrow{skin.DatesArrowDownRectangle.left + 1, skin.DatesArrowDownRectangle.top + 1};
  logic->OnLButtonDown(downArrow);
  EXPECT_EQ(scrolled(), 12);  // one line at once
  EXPECT_EQ(State().autoScrollEnabled, 0);
  std::vector<int> movesAt;
  int last = scrolled();
  for (int step = 1; step <= 80; ++step) {
    logic->AnimationStep();
    if (scrolled() != last) movesAt.push_back(step);
    last = scrolled();
  }
  // The first repeat comes at 50 + 10 = 60 steps, not at 50, because the ten-step interval starts
  // after the pause.
  EXPECT_EQ(movesAt, (std::vector<int>{60, 70, 80}));
  // One line at the press and three repeats make 4 * 12 = 48 pixels.
  EXPECT_EQ(scrolled(), 48);
  logic->OnLButtonUp(downArrow);
  // Thirty steps would be enough for three more repeats if the release had not stopped them.
  for (int step = 0; step < 30; ++step) logic->AnimationStep();
  EXPECT_EQ(scrolled(), 48);
  // The up arrow goes one line back.
  logic->OnLButtonDown(Point{skin.DatesArrowUpRectangle.left, skin.DatesArrowUpRectangle.top});
  EXPECT_EQ(scrolled(), 36);
}

TEST_F(LogicFixture, PressOnACheckImageTogglesTheMarkAndStartsNoDrag) {
  Create();
  SetDates("+ab\r\ncd\r\n");
  ASSERT_EQ(Dates().hotSpots.size(), 1u);
  // Copied, not referenced, because drawing the pane again after the toggle may rebuild the list
  // of hot spots.
  const Rect spot = Dates().hotSpots[0].rect;
  logic->OnLButtonDown(Centre(spot));
  // The mark is the first character of the line in the pane's own text, so the toggle is visible
  // there and not only in the picture.
  EXPECT_EQ(Dates().text[0], '-');
  EXPECT_EQ(State().datesPress, 0);
  // Just the rectangle of the mark is presented, once, for the whole toggle.
  EXPECT_EQ(TestSurface::Count(surface.Take(), Op::Present, spot), 1);
  logic->OnLButtonUp(Centre(spot));
  logic->OnLButtonDown(Centre(spot));
  EXPECT_EQ(Dates().text[0], '+');
}

TEST_F(LogicFixture, DraggingTheTextFollowsTheMouseAndWrapsAtTheEdges) {
  Create();
  SetDates(ManyLines(30));
  const Rect& r = skin.DatesRectangle;
  logic->OnLButtonDown(Point{100, 100});
  EXPECT_EQ(State().datesPress, 1);
  EXPECT_EQ(host.cursorKind, CursorKind::Drag);
  logic->OnMouseMove(Point{100, 90});  // up by 10: the text follows
  EXPECT_EQ(Dates().topOffset, -10);
  // One pixel above the pane is enough to wrap: the cursor is sent to the bottom edge so the drag
  // can go on in the same direction.
  logic->OnMouseMove(Point{100, r.top - 1});
  ASSERT_TRUE(host.cursorSetTo.has_value());
  // The host takes screen coordinates while the pane's rectangle is in client coordinates, hence
  // the conversion.
  EXPECT_EQ(*host.cursorSetTo, host.ClientToScreen(Point{100, r.bottom}));
  logic->OnLButtonUp(Point{100, r.bottom});
  EXPECT_EQ(host.cursorKind, CursorKind::Skin);
}

// A press is bound to the button only while the mouse stays on it. Leaving the button drops the
// press, and a release then does nothing; press and release on the same button perform the action.
TEST_F(LogicFixture, ReleaseActsOnTheButtonUnderTheMouseNow) {
  Create();
  host.cursor = Centre(skin.ExitRectangle);
  logic->OnLButtonDown(Centre(skin.ExitRectangle));
  logic->UpdateHover();
  auto ops = surface.Take();
  // Press and hover update together may draw the button only once, and with the pressed image.
  ASSERT_EQ(TestSurface::Count(ops, Op::Copy, skin.ExitRectangle), 1);
  for (const auto& op : ops) {
    if (op.op == Op::Copy) {
      EXPECT_EQ(op.point, skin.ExitPressedPoint);
    }
  }
  host.cursor = Point{5, 200};  // off every button: the press is dropped
  logic->UpdateHover();
  // Leaving the button restores the background under it, which removes the pressed look.
  EXPECT_EQ(TestSurface::Count(surface.Take(), Op::Restore, skin.ExitRectangle), 1);
  logic->OnLButtonUp(Point{5, 200});
  EXPECT_EQ(host.destroys, 0);

  host.cursor = Centre(skin.ExitRectangle);
  logic->UpdateHover();  // focus look, no press
  logic->OnLButtonDown(Centre(skin.ExitRectangle));
  logic->UpdateHover();
  logic->OnLButtonUp(Centre(skin.ExitRectangle));
  EXPECT_EQ(host.destroys, 1);
}

// While the menu is open the window gets no mouse messages: the pointer that left the Menu
// button meanwhile ends its highlight as soon as the menu has closed.
TEST_F(LogicFixture, AfterTheMenuClosesTheHoverFollowsThePointersRealPlace) {
  Create();
  host.cursor = host.realCursor = Centre(skin.MenuRectangle);
  logic->UpdateHover();
  EXPECT_EQ(TestSurface::Count(surface.Take(), Op::Copy, skin.MenuRectangle), 1);  // the focus look
  host.onMainMenu = [&] { host.realCursor = Point{5, 200}; };
  logic->OnLButtonDown(Centre(skin.MenuRectangle));
  logic->OnLButtonUp(Centre(skin.MenuRectangle));
  ASSERT_EQ(host.mainMenuShown, 1);
  surface.Take();
  logic->UpdateHover();
  EXPECT_EQ(TestSurface::Count(surface.Take(), Op::Restore, skin.MenuRectangle), 1);
  EXPECT_EQ(State().hoveredButton, FaceButton::None);
}

// No UpdateHover call stands between press and release, so the button has to be found from the
// click positions themselves.
TEST_F(LogicFixture, AQuickClickActsOnTheButtonUnderTheReleaseBeforeTheHoverIsSeen) {
  Create();
  // The pointer jumps onto the about button and clicks before the scroll thread looks.
  logic->OnLButtonDown(Centre(skin.AboutRectangle));
  logic->OnLButtonUp(Centre(skin.AboutRectangle));
  EXPECT_EQ(companions.aboutOpened, 1);
  // Pressed on a button and released off every button: nothing.
  logic->OnLButtonDown(Centre(skin.ExitRectangle));
  logic->OnLButtonUp(Point{5, 200});
  EXPECT_EQ(host.destroys, 0);
}

// Moved to a monitor of twice the scale: the window takes the suggested place at twice its
// size, and an open about window is placed again over it.
TEST_F(LogicFixture, ADpiChangeRescalesTheWindowAtTheSuggestedPlaceAndPlacesTheAboutWindowAgain) {
  Create();
  const auto [width, height] = host.placedSize;
  ASSERT_GT(width, 0);
  companions.OpenAbout();
  host.dpi = 192;
  logic->OnDpiChanged(Point{40, 50});
  EXPECT_EQ(host.placedSize, std::make_pair(2 * width, 2 * height));
  EXPECT_EQ(host.topLeft, (Point{40, 50}));
  EXPECT_EQ(companions.aboutPlaced, 1);
}

TEST_F(LogicFixture, HideWithTheBuiltInSkinSlidesOffTheScreenAndTheTrayClickBringsItBack) {
  Create();
  // A fixed start position makes the slide's numbers predictable and is the place the window must
  // return to.
  host.topLeft = Point{100, 50};
  host.cursor = Centre(skin.HideRectangle);
  logic->OnLButtonDown(host.cursor);
  logic->UpdateHover();
  logic->OnLButtonUp(host.cursor);
  EXPECT_EQ(State().slideStep, 1);
  host.moves.clear();
  int steps = 0;
  // The step limit keeps a slide that never finishes from hanging the test; the check after the
  // loop then fails instead.
  while (!State().hidden && steps < 2000) {
    logic->AnimationStep();
    ++steps;
  }
  ASSERT_EQ(State().hidden, 1);
  EXPECT_EQ(State().slideStep, 0);
  ASSERT_GE(host.moves.size(), 3u);
  // It falls ever faster: 2, 4, 6 pixels ...
  EXPECT_EQ(host.moves[0].y, 52);
  EXPECT_EQ(host.moves[1].y, 56);
  EXPECT_EQ(host.moves[2].y, 62);
  EXPECT_GT(host.topLeft.y, host.screen.height);
  logic->OnTrayMessage(TrayMouse::LeftUp);
  // The window comes back to where it was before the slide, not to the place below the screen
  // where it ended.
  EXPECT_EQ(host.topLeft, (Point{100, 50}));
  EXPECT_EQ(State().hidden, 0);
}

TEST_F(LogicFixture, TypedWordsTriggerOnlyWhenTypedFirst) {
  Create();
  auto type = [&](const char* word) {
    for (const char* c = word; *c; ++c) Press(*c);
  };
  // Releases of keys pressed in another window are not typed.
  for (const char* c = "TERSE"; *c; ++c) logic->OnKeyUp(*c);
  EXPECT_TRUE(session.TypedWord.empty());
  type("TERSE");
  EXPECT_TRUE(session.ShortFormat);
  EXPECT_TRUE(session.TypedWord.empty());
  type("TERSE");
  EXPECT_FALSE(session.ShortFormat);
  type("NEAT");
  logic->OnLButtonDown(Centre(skin.HeaderRectangle));
  EXPECT_EQ(host.cursorKind, CursorKind::DragAlternative);
  logic->OnLButtonUp(Centre(skin.HeaderRectangle));
  type("TERSE");  // typed after NEAT: the word is "NEATTERSE" and nothing happens
  EXPECT_FALSE(session.ShortFormat);
}

TEST_F(LogicFixture, F1AndTheHelpCommandOpenTheHelpPageBesideTheProgram) {
  Create();
  core.ProgramPath = "C:\\Users\\Ann\\AppData\\Local\\Programs\\QUILLET! vespera\\quilvesp.exe";
  Press(kKeyF1);
  logic->OnCommand(kCommandHelp);
  const std::string page = "C:\\Users\\Ann\\AppData\\Local\\Programs\\QUILLET! vespera\\quilvesp.html";
  EXPECT_EQ(host.opened, (std::vector<std::string>{page, page}));
  // With a language file in use, the page's English half.
  core.Language.Text.LanguageInUse = true;
  Press(kKeyF1);
  logic->OnCommand(kCommandHelp);
  EXPECT_EQ(host.opened, (std::vector<std::string>{page, page, page + "#en", page + "#en"}));
}

TEST_F(LogicFixture, TrayIconBlinksUntilTheMouseMovesOverTheWindow) {
  Create();
  State().blink = 1;
  logic->UpdateTrayIcon();
  EXPECT_EQ(host.trayIcon, TrayIcon::Blink);
  logic->UpdateTrayIcon();
  EXPECT_EQ(host.trayIcon, TrayIcon::Normal);
  logic->UpdateTrayIcon();
  EXPECT_EQ(host.trayIcon, TrayIcon::Blink);
  logic->OnMouseMove(Point{5, 200});
  EXPECT_EQ(State().blink, 0);
  EXPECT_EQ(host.trayIcon, TrayIcon::Blink);  // the scroll thread alone changes the icon
  State().tick = 7;
  logic->AnimationStep();  // at its next step, whatever the blink phase
  EXPECT_EQ(host.trayIcon, TrayIcon::Normal);
  const int sent = host.trayModifications;
  logic->UpdateTrayIcon();
  EXPECT_EQ(host.trayModifications, sent);  // normal and not blinking: nothing is sent
}

TEST_F(LogicFixture, DoubleClickOnTheHeaderMovesTheWindowToTheCorner) {
  Create();
  logic->OnLButtonDblClk(Centre(skin.HeaderRectangle));
  EXPECT_EQ(host.topLeft, (Point{0, 0}));
  EXPECT_EQ(core.Settings.WindowPosX, 0);
  EXPECT_EQ(core.Settings.WindowPosY, 0);
}

TEST_F(LogicFixture, RightClickOnTheTickerListsTheAphorismFiles) {
  Text("RunsFile001", "C:\\a1.txt");
  Text("RunsFile002", "C:\\a2.txt");
  Text("RunsFile003", "C:\\a3.txt");
  Create();
  // Choice 12001 less the first command 12000 is index 1, so the second file is opened.
  host.listMenuChoice = 12001;
  logic->OnRButtonUp(Centre(skin.ScrollRectangle));
  EXPECT_EQ(host.listMenuTexts, (std::vector<std::string>{"C:\\a1.txt", "C:\\a2.txt", "C:\\a3.txt"}));
  EXPECT_EQ(host.listMenuFirst, 12000);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"C:\\a2.txt"}));
}

TEST_F(LogicFixture, SkinMenuListsTheArchivesBesideTheCurrentSkinAndSwitchesToOne) {
  files.files["D:\\Skins\\a.qvs"] = "PK";
  files.files["D:\\Skins\\b.qvs"] = "PK";
  Text("Skin", "D:\\Skins\\b.qvs");
  Number("IsDefault", 0);
  skins.usable = {"D:\\Skins\\b.qvs"};
  Number("WindowPosX", 10);
  Number("WindowPosY", 20);
  Create();
  EXPECT_EQ(core.Settings.IsDefault, 0);
  EXPECT_EQ(host.placedSize, (std::pair<int, int>{500, 200}));
  EXPECT_EQ(host.topLeft, (Point{10, 20}));  // the stored position at start-up
  EXPECT_FALSE(host.menuChecks[kCommandBuiltInSkin]);
  EXPECT_FALSE(host.region.empty());
  EXPECT_TRUE(files.files.count("C:\\TEMP\\quilvesp\\skin.qvd"));

  logic->BuildSkinMenu();
  ASSERT_EQ(host.skinItems.size(), 2u);
  EXPECT_EQ(host.skinItems[2000], (std::pair<std::string, bool>{"a.qvs", false}));
  EXPECT_EQ(host.skinItems[2001], (std::pair<std::string, bool>{"b.qvs", true}));
  logic->RemoveSkinMenu();
  EXPECT_TRUE(host.skinItems.empty());
  EXPECT_EQ(logic->SkinNames().size(), 2u);

  // a.qvs holds no description: the built-in skin, item 1008 checked, the path kept.
  logic->OnCommand(2000);
  EXPECT_EQ(core.Settings.Skin, "D:\\Skins\\a.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 1);
  EXPECT_TRUE(host.menuChecks[kCommandBuiltInSkin]);
  EXPECT_TRUE(host.region.empty());
  EXPECT_FALSE(files.files.count("C:\\TEMP\\quilvesp\\skin.qvd"));  // the old extraction is gone
  EXPECT_EQ(host.topLeft, (Point{312, 234}));                       // centred, and stored
  EXPECT_EQ(core.Settings.WindowPosX, 312);
  EXPECT_EQ(core.Settings.WindowPosY, 234);
  EXPECT_TRUE(host.visible);

  // With the built-in skin in use the archives are listed, none checked.
  logic->BuildSkinMenu();
  EXPECT_FALSE(host.skinItems[2000].second);
  logic->RemoveSkinMenu();

  // The built-in skin command while it is in use changes nothing, not even the position.
  const int placements = host.placements;
  host.topLeft = Point{1, 2};
  logic->OnCommand(kCommandBuiltInSkin);
  EXPECT_EQ(host.placements, placements);
  EXPECT_EQ(host.topLeft, (Point{1, 2}));
}

TEST(LogicPlacement, AStoredPositionOffEveryMonitorIsBroughtBackCentred) {
  // The built-in skin's window is 400 x 300; the main screen 1024 x 768, centred at (312, 234).
  const std::vector<Rect> two{Rect{0, 0, 1024, 740}, Rect{1024, 0, 2944, 1080}};
  const std::vector<Rect> left{Rect{0, 0, 1024, 740}, Rect{-1280, 0, 0, 1024}};
  const struct {
    std::vector<Rect> monitors;
    Point stored;
    Point placed;
  } rows[] = {
      {two, Point{10, 20}, Point{10, 20}},
      {two, Point{2000, 500}, Point{2000, 500}},      // on the second monitor
      {{two[0]}, Point{2000, 500}, Point{312, 234}},  // the second monitor is gone
      {left, Point{-900, 100}, Point{-900, 100}},     // left of the main one
      {{two[0]}, Point{-900, 100}, Point{312, 234}},
      {{two[0]}, Point{-376, 716}, Point{-376, 716}},               // a 24-pixel corner still shows
      {{two[0]}, Point{-380, 100}, Point{312, 234}},                // 20 pixels do not
      {{two[0]}, Point{100, 730}, Point{312, 234}},                 // below the work area
      {{two[0]}, Point{2147483600, -2147483600}, Point{312, 234}},  // a wild stored value
      {{}, Point{5000, 5000}, Point{5000, 5000}},                   // no monitors known: as stored
  };
  for (const auto& row : rows) {
    struct Fixture : LogicFixture {
      void TestBody() override {}
    } f;
    f.host.monitors = row.monitors;
    f.Number("WindowPosX", row.stored.x);
    f.Number("WindowPosY", row.stored.y);
    f.Create();
    EXPECT_EQ(f.host.topLeft, row.placed) << row.stored.x << ", " << row.stored.y;
    EXPECT_EQ((Point{f.core.Settings.WindowPosX, f.core.Settings.WindowPosY}), row.placed) << "the position is stored";
  }
}

TEST_F(LogicFixture, WithNoArchiveNamedTheSkinMenuListsTheSkinsBesideTheProgram) {
  files.files["D:\\Portable\\skins\\Daylight.qvs"] = "PK";
  files.files["D:\\Portable\\skins\\Pebble.qvs"] = "PK";
  core.ProgramPath = "D:\\Portable\\quilvesp.exe";
  skins.usable = {"D:\\Portable\\skins\\Pebble.qvs"};
  Create();
  EXPECT_EQ(core.Settings.IsDefault, 1);
  logic->BuildSkinMenu();
  ASSERT_EQ(host.skinItems.size(), 2u);
  EXPECT_EQ(host.skinItems[2000], (std::pair<std::string, bool>{"Daylight.qvs", false}));
  EXPECT_EQ(host.skinItems[2001], (std::pair<std::string, bool>{"Pebble.qvs", false}));
  logic->RemoveSkinMenu();
  logic->OnCommand(2001);
  EXPECT_EQ(core.Settings.Skin, "D:\\Portable\\skins\\Pebble.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 0);
}

// The folder to list is taken from the skin's path up to its last backslash. Without one there is
// no folder, even though a file of that name exists.
TEST_F(LogicFixture, SkinWithoutABackslashGivesNoListedArchives) {
  files.files["b.qvs"] = "PK";
  Text("Skin", "b.qvs");
  Create();
  logic->BuildSkinMenu();
  EXPECT_TRUE(host.skinItems.empty());
  EXPECT_TRUE(logic->SkinNames().empty());
}

TEST_F(LogicFixture, SkinRequestsFromTheCommandLineASecondCopyAndADrop) {
  skins.usable = {"D:\\Skins\\b.qvs"};
  Number("WindowPosX", 10);
  Number("WindowPosY", 20);
  Create("\"D:\\Skins\\b.qvs\"");
  EXPECT_EQ(core.Settings.Skin, "D:\\Skins\\b.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 0);
  EXPECT_EQ(host.topLeft, (Point{10, 20}));

  const int placements = host.placements;
  logic->OnSkinRequestFromSecondCopy("/daily");
  logic->OnSkinRequestFromSecondCopy("");
  EXPECT_EQ(host.placements, placements);
  EXPECT_EQ(host.foregrounds, 0);

  logic->OnSkinRequestFromSecondCopy("\"D:\\Other\\c.qvs\"");
  EXPECT_EQ(core.Settings.Skin, "D:\\Other\\c.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 1);  // not a usable archive
  EXPECT_EQ(host.foregrounds, 1);
  EXPECT_EQ(core.Settings.WindowPosX, 312);

  logic->OnDropFile(std::string(600, 'x'));
  EXPECT_EQ(core.Settings.Skin.size(), 511u);
}

TEST_F(LogicFixture, ImportFromTheMenuAndByADropOfContactsOrACalendar) {
  Create();
  const std::string skin = core.Settings.Skin;
  logic->OnCommand(kCommandImport);
  logic->OnDropFile("C:\\Phone\\Contacts.VCF");
  logic->OnDropFile("C:\\cal.ics");
  const std::vector<std::vector<std::string>> runs = {{}, {"C:\\Phone\\Contacts.VCF"}, {"C:\\cal.ics"}};
  EXPECT_EQ(companions.importRuns, runs);
  EXPECT_EQ(core.Settings.Skin, skin);  // a contacts file is no skin
  logic->OnDropFile("C:\\notes.vcf.txt");
  EXPECT_EQ(companions.importRuns.size(), 3u);

  // A drop while the dialog is open brings it to the front instead of opening a second one.
  companions.whileOpen = [&] { logic->OnDropFile("C:\\more.ics"); };
  logic->OnCommand(kCommandImport);
  EXPECT_EQ(companions.importRuns.size(), 4u);
  EXPECT_EQ(companions.modalsBroughtForward, 1);
  companions.whileOpen = nullptr;
}

TEST_F(LogicFixture, OfTwoDescriptionsTheFirstByNameIsRead) {
  // The folder lists "Z-broken.qvd" first; by name, letters folded, "skin.qvd" comes first.
  skins.usable = {"D:\\Skins\\b.qvs"};
  skins.alsoExtracted = {"Z-broken.qvd"};
  Create("D:\\Skins\\b.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 0);
  EXPECT_EQ(core.Skin.Model.MainWidth, 500);
  skins.alsoExtracted = {"a-broken.qvd"};
  logic->OnDropFile("D:\\Skins\\b.qvs");
  EXPECT_EQ(core.Settings.IsDefault, 1);
  EXPECT_EQ(core.Skin.Model.MainWidth, 400);
}

TEST_F(LogicFixture, TooltipsAreAddedOnceAndMovedAfterASkinChange) {
  Create();
  ASSERT_EQ(host.tools.size(), 11u);
  EXPECT_EQ(host.tools[1].second, "QUILLET! vespera");
  EXPECT_EQ(host.tools[2].second, test::U("Выход"));
  EXPECT_EQ(host.tools[6].second, test::U("Знаменательные даты"));
  EXPECT_EQ(host.tools[7].second, test::U("Запланированные события"));
  EXPECT_EQ(host.tools[6].first, skin.DatesRectangle);
  EXPECT_EQ(host.autoPopMs, 20000);
  EXPECT_EQ(host.tipWidth, 300);
  EXPECT_TRUE(host.tooltipsActive);
  core.Settings.HideTips = true;
  host.tools[1].second = "kept";
  logic->ApplySkin();
  EXPECT_EQ(host.tools[1].second, "kept");
  EXPECT_FALSE(host.tooltipsActive);
}

TEST_F(LogicFixture, TodayEntriesSetTheTipBlinkAndTheDatesSound) {
  // The entry's day and month are those of the fake clock, 10 November, so it counts as today's.
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Text("DatesSound", "C:\\d.wav");
  Text("EventsSound", "C:\\e.wav");
  Build();
  logic->OnCreate();             // at once, as the program does: the sound thread may not be waiting yet
  EXPECT_FALSE(host.trayAdded);  // it follows the first paint
  logic->OnFirstShown();
  EXPECT_TRUE(host.trayAdded);
  EXPECT_EQ(host.trayTip, test::U("Даты: 1, События: 0"));
  EXPECT_EQ(State().blink, 1);
  ASSERT_FALSE(Dates().text.empty());
  EXPECT_EQ(Dates().text[0], '+');
  // Sounds play on their own thread, so this polls for up to 500 * 2 ms, about a second, and stops
  // as soon as one arrives.
  for (int k = 0; k < 500 && sound.Played().empty(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(sound.Played(), (std::vector<std::string>{"C:\\d.wav"}));  // no events sound
}

// Explorer restarted: its new notification area holds none of the old icons, and the shell's
// message brings ours back with the tip and the blink phase it has now.
TEST_F(LogicFixture, TheShellsNewNotificationAreaGetsTheIconAgainAsItIsNow) {
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  logic->OnTrayAreaCreated();
  EXPECT_TRUE(host.trayAdds.empty()) << "before the first paint the icon is not due yet";
  logic->OnFirstShown();
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Юбилей\r\n");
  logic->OnKeyDown(kKeyF5);
  logic->OnKeyUp(kKeyF5);
  host.trayAdded = false;
  // The scroll thread blinks the icon meanwhile: the phase is the one before and after the call.
  TrayIcon shown;
  do {
    shown = logic->ShownTrayIcon();
    logic->OnTrayAreaCreated();
  } while (shown != logic->ShownTrayIcon());
  EXPECT_TRUE(host.trayAdded);
  EXPECT_EQ(host.trayAdds.back(), std::make_pair(shown, test::U("Даты: 2, События: 0")));
  logic->OnDestroy();
  const size_t adds = host.trayAdds.size();
  logic->OnTrayAreaCreated();
  EXPECT_EQ(host.trayAdds.size(), adds) << "no icon after the end";
}

// The whole way of a done mark: the click on a today line's check image, through the pane and
// the today entries, to the line commented out in its file when the window ends.
TEST_F(LogicFixture, ACheckMarkSwitchedOffCommentsItsLineOutInTheFileAtTheEnd) {
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Юбилей\r\n25.12 Рождество\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  logic->OnFirstShown();
  ASSERT_EQ(Dates().hotSpots.size(), 2u);
  ClickDatesCheck(1);
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U("10.11 Именины\r\n10.11 Юбилей\r\n25.12 Рождество\r\n"));
  logic->OnDestroy();
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U("10.11 Именины\r\n;10.11 Юбилей\r\n25.12 Рождество\r\n"));
}

// A recomposition (F5, the settings' OK, a changed file) keeps the marks switched off, and
// the day change writes them back before the new day's panes: the line is commented out once.
TEST_F(LogicFixture, ASwitchedOffMarkSurvivesARefreshAndIsWrittenBackOnceAtMidnight) {
  const std::string before = test::U("10.11 Именины\r\n10.11 Юбилей\r\n11.11 Завтра\r\n");
  const std::string after = test::U("10.11 Именины\r\n;10.11 Юбилей\r\n11.11 Завтра\r\n");
  files.files["C:\\dates.txt"] = before;
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  logic->OnFirstShown();
  ASSERT_EQ(Dates().hotSpots.size(), 2u);
  ClickDatesCheck(1);
  Press(kKeyF5);
  Press(kKeyF5);
  EXPECT_EQ(Dates().text.substr(0, 1), "+");
  EXPECT_NE(Dates().text.find(test::U("-Сегодня Юбилей")), std::string::npos) << Dates().text;
  EXPECT_EQ(files.files["C:\\dates.txt"], before);  // nothing is written before the day ends
  clock.now = LocalTime{2001, 11, 11, 0, 0, 0, 0};
  logic->UpdateClock();
  EXPECT_EQ(files.files["C:\\dates.txt"], after);
  EXPECT_EQ(Dates().text.find(test::U("Юбилей")), std::string::npos);
  logic->OnDestroy();
  EXPECT_EQ(files.files["C:\\dates.txt"], after);
  EXPECT_EQ(files.writes, 1);
}

// Of two equal lines of one file with one switched off, one stays off after a refresh.
TEST_F(LogicFixture, OfTwoEqualLinesTheOneSwitchedOffStaysOneAfterARefresh) {
  files.files["C:\\dates.txt"] = test::U("10.11 Юбилей\r\n10.11 Юбилей\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  logic->OnFirstShown();
  ASSERT_EQ(Dates().hotSpots.size(), 2u);
  ClickDatesCheck(0);
  Press(kKeyF5);
  EXPECT_EQ(Dates().text, test::U("-Сегодня Юбилей\r\n+Сегодня Юбилей\r\n"));
  logic->OnDestroy();
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U(";10.11 Юбилей\r\n10.11 Юбилей\r\n"));
}

// A file changed by another program shows without F5, the view kept where it was and the
// countdown going on.
TEST_F(LogicFixture, AFileChangedOnDiskIsShownWithinASecondKeepingTheView) {
  std::string dates;
  for (int k = 0; k < 15; ++k) dates += "1" + std::to_string(k % 10) + ".11 line" + std::to_string(k) + "\r\n";
  files.files["C:\\dates.txt"] = dates;
  Text("DatesFile001", "C:\\dates.txt");
  Number("AutoExit", 1);
  Number("ExitDelay", 50);
  Create();
  EXPECT_EQ(host.timers[kWatchTimer], FileWatch::kFallbackMs);  // nothing polls while nothing changes
  EXPECT_EQ(watch.folders, std::vector<std::string>{"C:"});
  logic->OnTimer();
  const int countdown = State().countdown;
  logic->Panes().ScrollPane(Dates(), 3 * logic->Panes().LineHeight());
  const int top = Dates().topIndex;
  ASSERT_GT(top, 0);
  const std::string topLine = Dates().text.substr(static_cast<size_t>(top), 10);
  files.files["C:\\dates.txt"] = "10.11 new today\r\n" + dates;
  watch.Write("C:\\dates.txt");
  logic->OnFolderChanged();
  EXPECT_EQ(host.timers[kWatchTimer], FileWatch::kSettleMs);  // short ticks while the change settles
  const auto start = std::chrono::steady_clock::now();
  while (Dates().text.find("new today") == std::string::npos &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    logic->OnTimer(kWatchTimer);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(Dates().text.find(test::U("+Сегодня new today")), std::string::npos);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Dates().text.substr(static_cast<size_t>(Dates().topIndex), 10), topLine);
  EXPECT_EQ(State().countdown, countdown);
  EXPECT_EQ(host.timers[kWatchTimer], FileWatch::kFallbackMs);
}

// Insert opens the entry dialog on today; its line goes at the end of the kind's file and
// shows at once.
TEST_F(LogicFixture, InsertAddsAnEntryToTheKindsFileAndShowsIt) {
  files.files["C:\\dates.txt"] = test::U("25.12 Рождество\n");
  files.files["C:\\events.txt"] = test::U("1.1.2002 Новый год\n");
  Text("DatesFile001", "C:\\dates.txt");
  Text("EventsFile001", "C:\\events.txt");
  Create();
  EntryFields f;
  f.kind = EntryKind::PlannedEvent;
  f.day = 12;
  f.month = 11;
  f.year = 2001;
  f.text = test::U("Встреча");
  companions.entryFields = f;
  Press(kKeyInsert);
  ASSERT_TRUE(companions.shownEntry);
  EXPECT_EQ(companions.shownEntry->fields.day, 10);  // today's date filled in
  EXPECT_EQ(companions.shownEntry->fields.month, 11);
  companions.entryTarget = DefaultTarget(companions.shownEntry->targets, EntryKind::PlannedEvent);
  Press(kKeyInsert);
  EXPECT_EQ(files.files["C:\\events.txt"], test::U("1.1.2002 Новый год\n12.11.2001 Встреча\n"));
  EXPECT_NE(logic->PaneText(PaneId::Events).find(test::U("Встреча")), std::string::npos);
  EXPECT_TRUE(companions.told.empty());
}

// The entry dialog is one of the modal windows: asked for under the settings dialog, the open
// one comes to the front instead.
TEST_F(LogicFixture, TheEntryDialogIsAModalWindowOfTheCount) {
  Create();
  companions.whileOpen = [&] { Press(kKeyInsert); };
  logic->OnCommand(kCommandSettings);
  EXPECT_FALSE(companions.shownEntry);
  EXPECT_EQ(companions.modalsBroughtForward, 1);
  companions.whileOpen = nullptr;
  Press(kKeyInsert);  // with nothing open it opens
  EXPECT_TRUE(companions.shownEntry);
}

TEST_F(LogicFixture, WithNoFileNamedTheEntryGoesIntoANewFileInDocumentsNamedInTheSettings) {
  Create();
  EntryFields f;
  f.day = 15;
  f.month = 3;
  f.year = 1980;
  f.text = test::U("Иван");
  companions.entryFields = f;
  logic->OnCommand(kCommandAddEntry);
  ASSERT_EQ(companions.asked.size(), 1u);
  EXPECT_NE(companions.asked[0].find("C:\\Users\\Anna\\Documents\\QUILLET! vespera\\dates.txt"), std::string::npos);
  EXPECT_EQ(files.files["C:\\Users\\Anna\\Documents\\QUILLET! vespera\\dates.txt"],
            "\xEF\xBB\xBF"
            "15.03.1980 Иван\r\n");
  ASSERT_EQ(core.Files.DatesFiles.size(), 1u);
  EXPECT_EQ(core.Files.DatesFiles[0].path, "C:\\Users\\Anna\\Documents\\QUILLET! vespera\\dates.txt");
}

// The pane's menu on a line of a file: the files, then Change and Remove.
TEST_F(LogicFixture, ThePanesMenuChangesAndRemovesTheLineUnderTheMouse) {
  files.files["C:\\dates.txt"] = test::U("10.11 Иван\r\n11.11 Пётр\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  const Rect& pane = skin.DatesRectangle;
  const Point second{pane.left + 40, pane.top + logic->Panes().LineHeight() + 2};
  EntryFields f;
  f.day = 12;
  f.month = 11;
  f.text = test::U("Пётр Иванович");
  companions.entryFields = f;
  host.listMenuChoice = kCommandFirstDatesFile + 1;  // Change
  logic->OnRButtonUp(second);
  ASSERT_EQ(host.listMenuTexts.size(), 3u);
  EXPECT_EQ(host.listMenuTexts[1], test::U("Изменить..."));
  EXPECT_EQ(host.listMenuTexts[2], test::U("Удалить"));
  ASSERT_TRUE(companions.shownEntry);
  EXPECT_EQ(companions.shownEntry->fields.day, 11);
  EXPECT_EQ(test::Show(companions.shownEntry->fields.text), "Пётр");
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U("10.11 Иван\r\n12.11 Пётр Иванович\r\n"));

  // Edited by another program after the panes were composed: refused with the reason.
  files.files["C:\\dates.txt"] = test::U("10.11 Иван!\r\n12.11 Пётр Иванович\r\n");
  host.listMenuChoice = kCommandFirstDatesFile + 2;  // Remove
  const Point first{pane.left + 40, pane.top + 2};
  logic->OnRButtonUp(first);
  EXPECT_TRUE(companions.asked.empty());
  ASSERT_EQ(companions.told.size(), 1u);
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U("10.11 Иван!\r\n12.11 Пётр Иванович\r\n"));
  logic->OnRButtonUp(first);  // the panes were composed again: the line is found
  ASSERT_EQ(companions.asked.size(), 1u);
  EXPECT_EQ(files.files["C:\\dates.txt"], test::U("12.11 Пётр Иванович\r\n"));
}

TEST_F(LogicFixture, NoSoundSetStartsNoSoundThread) {
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Build();
  logic->OnCreate();
  logic->OnFirstShown();
  // Today's entry alone does not start the thread; without a sound file in the settings it would
  // have nothing to do.
  EXPECT_FALSE(logic->Sounds().Started());
  logic->Sounds().Play("C:\\d.wav", "");  // as the settings dialog's test button asks
  EXPECT_TRUE(logic->Sounds().Started());
  for (int k = 0; k < 500 && sound.Played().empty(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(sound.Played(), (std::vector<std::string>{"C:\\d.wav"}));
}

TEST_F(LogicFixture, DestroyStopsTheWorkersThenReleasesAndSaves) {
  Create();
  logic->OnFirstShown();
  // The test takes no animation step itself, so a changed tick proves that the scroll thread is
  // running before it is stopped.
  for (int k = 0; k < 500 && State().tick == 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(State().tick, 0);
  logic->OnDestroy();
  const int tick = State().tick;
  // Leaves time for several more steps, so a thread that was still alive would change the tick.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(State().tick, tick);  // the scroll thread has stopped
  EXPECT_TRUE(host.timers.empty());
  EXPECT_FALSE(host.trayAdded);
  EXPECT_TRUE(surface.released);
  EXPECT_GE(host.servedSent, 1);
  // The length is given because the text holds zero bytes. The value is a four-byte number with
  // the low byte first: 0A is 10, and D1 07 is 209 + 7 * 256 = 2001.
  EXPECT_EQ(registry.Raw(kHKCU, kKey, "LastDay"), std::string("\x0A\0\0\0", 4));
  EXPECT_EQ(registry.Raw(kHKCU, kKey, "LastYear"), std::string("\xD1\x07\0\0", 4));
}

TEST_F(LogicFixture, StatusFieldsShowTheDateInEitherOrder) {
  Create();
  logic->UpdateClock();
  auto ops = surface.Take();
  auto date = TestSurface::TextsIn(ops, skin.StatusDateRectangle);
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].text, test::U("10 ноября 2001"));
  EXPECT_EQ(TestSurface::TextsIn(ops, skin.StatusTimeRectangle)[0].text, "12:34");
  EXPECT_EQ(TestSurface::TextsIn(ops, skin.StatusDayRectangle)[0].text, test::U("Сб"));
  core.Language.DateOrder = 1;
  logic->UpdateClock();
  EXPECT_EQ(TestSurface::TextsIn(surface.Take(), skin.StatusDateRectangle)[0].text, test::U("ноября 10,  2001"));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The program's own skin source: the built-in skin compiled in, and a chosen file that is no
// archive falling back to it with the path kept.
TEST_F(LogicFixture, ProgramSkinLibraryLoadsTheBuiltInSkinAndFallsBackToIt) {
  SkinLibrary library(files, CompiledBuiltInSkin());
  MainWindowPorts ports{&surface, &host, &companions, &library, &sound, nullptr};
  logic = std::make_unique<MainWindowLogic>(core, session, ports);
  logic->OnCreate();
  EXPECT_EQ(core.Skin.Model.MainWidth, 400);
  EXPECT_EQ(core.Skin.Model.DatesRectangle, (Rect{15, 62, 382, 149}));
  EXPECT_TRUE(core.Skin.Model.MainBitmap.Loaded());
  EXPECT_TRUE(core.Skin.Model.MainBitmap.image.Empty());  // never traced: its colours are not kept
  EXPECT_TRUE(host.region.empty());
  EXPECT_TRUE(host.menuChecks[kCommandBuiltInSkin]);

  files.files["D:\\notes.txt"] = "not an archive";
  companions.chosenSkin = "D:\\notes.txt";
  logic->OnCommand(kCommandChooseSkin);
  EXPECT_EQ(core.Settings.Skin, "D:\\notes.txt");
  EXPECT_EQ(core.Settings.IsDefault, 1);
  EXPECT_TRUE(host.menuChecks[kCommandBuiltInSkin]);
  EXPECT_EQ(core.Skin.Model.MainWidth, 400);
}

// Codes 2 and 3 give the panes' texts, 5 and 6 their link blocks, 4 refreshes, 1 asks for closing
// and 0 only confirms presence. The tag repeats the code so the asker can match the answer.
TEST_F(LogicFixture, QueryCodesAreAnsweredWithTheirRecords) {
  files.files["C:\\dates.txt"] = test::U("10.11 Именины <link=http://a>сайт</link>\r\n");
  Text("DatesFile001", "C:\\dates.txt");
  Create();
  const std::string datesText = logic->PaneText(PaneId::Dates);
  ASSERT_FALSE(datesText.empty());

  QueryAnswer presence = AnswerQuery(*logic, 0);
  EXPECT_TRUE(presence.reply && presence.payload.empty() && presence.tag == 0);
  EXPECT_TRUE(AnswerQuery(*logic, 1).close);
  // Asking twice is harmless: the answer only carries the wish to close, and the logic goes on
  // answering the codes below.
  EXPECT_FALSE(AnswerQuery(*logic, 1).reply);
  QueryAnswer text = AnswerQuery(*logic, 2);
  EXPECT_EQ(text.tag, 2u);
  // The ending zero belongs to the payload, so even an empty text is sent as one byte.
  EXPECT_EQ(text.payload, datesText + '\0');
  EXPECT_EQ(AnswerQuery(*logic, 3).payload, logic->PaneText(PaneId::Events) + '\0');
  std::vector<DecodedLink> links;
  QueryAnswer block = AnswerQuery(*logic, 5);
  EXPECT_EQ(block.tag, 5u);
  // Decoded with the protocol's own reader, so the test checks that both sides agree and does not
  // repeat the block's layout.
  ASSERT_TRUE(DecodeLinkBlock(block.payload, links));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].target, "http://a");
  EXPECT_EQ(AnswerQuery(*logic, 6).payload, std::string(1, '\0'));  // no events: the lone end mark

  // A refresh reads the files again and answers nothing.
  files.files["C:\\dates.txt"] = test::U("10.11 Другое\r\n");
  QueryAnswer refresh = AnswerQuery(*logic, 4);
  EXPECT_FALSE(refresh.reply || refresh.close);
  EXPECT_NE(logic->PaneText(PaneId::Dates), datesText);
  // Covers the values just outside the known range 0 to 6 on both sides and one far beyond it.
  for (int unknown : {-1, 7, 100}) {
    QueryAnswer none = AnswerQuery(*logic, unknown);
    EXPECT_FALSE(none.reply || none.close) << unknown;
  }
}

}  // namespace
}  // namespace qv
