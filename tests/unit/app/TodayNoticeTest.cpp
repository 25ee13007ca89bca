// Today's notification: which lines it announces and how, and when the main window shows it
// (after the first paint, after a refresh with new lines, at midnight, not while locked).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/logic/MainWindowLogic.h"
#include "app/logic/TodayNotice.h"
#include "engine/ReminderCore.h"
#include "tests/support/TestText.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

// The first tests drive TodayNotice alone: Announce takes the day's lines and the day as a number
// such as 20011110, and gives a title and text only when some line has not been announced on that
// day. Record and Restore carry that memory from one instance to the next. The fixture tests run
// MainWindowLogic over test doubles, with a balloon list in the host standing for the
// notifications shown. They change the dates file, the clock or the host between calls, then press
// F5, tick the timer or send a shell or session event to make the logic look again.
const TodayNoticeTexts kTexts{"Today", "and %d more"};

TEST(TodayNotice, AnnouncesNewLinesOnceADayUpToThreeThenHowManyMore) {
  TodayNotice notice;
  const auto first = notice.Announce({"Anna", "Boris"}, 20011110, kTexts);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title, "Today");
  EXPECT_EQ(first->text, "Anna\r\nBoris");
  EXPECT_FALSE(notice.Announce({"Anna", "Boris"}, 20011110, kTexts)) << "already announced";
  // A refresh that brings new lines announces those only.
  const auto later = notice.Announce({"Anna", "Boris", "Clara", "Dmitri", "Elena", "Fyodor"}, 20011110, kTexts);
  ASSERT_TRUE(later);
  // Two of the six lines were announced above, so four are new: three are written out and %d
  // becomes 4 - 3 = 1.
  EXPECT_EQ(later->text, "Clara\r\nDmitri\r\nElena\r\nand 1 more");
  // The next day everything is new again.
  const auto next = notice.Announce({"Anna"}, 20011111, kTexts);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "Anna");
  // A new day alone is no reason to announce; without lines there is no notice.
  EXPECT_FALSE(notice.Announce({}, 20011112, kTexts));
}

TEST(TodayNotice, TheRecordCarriesTheDayAcrossARestart) {
  TodayNotice before;
  ASSERT_TRUE(before.Announce({"Anna", "Boris"}, 20011110, kTexts));
  TodayNotice after;
  after.Restore(before.Record());
  EXPECT_EQ(after.Record(), before.Record());
  // The lines come back in another order: the record must match them by what they say, not by
  // their place.
  EXPECT_FALSE(after.Announce({"Boris", "Anna"}, 20011110, kTexts));
  ASSERT_TRUE(after.Announce({"Anna", "Clara"}, 20011110, kTexts));
  // Another day's record, or one that does not read, holds nothing back.
  for (const char* record : {"20011109:1a2b", "2001111:1a2b", "20011110:xyz", "20011110:1a2b,", "", "20011110"}) {
    // A fresh instance for each record, so that the Anna announced in one pass cannot hold back
    // the next.
    TodayNotice stale;
    stale.Restore(record);
    EXPECT_TRUE(stale.Announce({"Anna"}, 20011110, kTexts)) << record;
  }
}

TEST(TodayNotice, TheRecordFitsAStoredTextAndKeepsTheNewestLines) {
  std::vector<std::string> lines;
  // Each line is distinct, and sixty of them are more than the record can hold within its limit.
  for (int k = 0; k < 60; ++k) lines.push_back("Line " + std::to_string(k));
  TodayNotice before;
  ASSERT_TRUE(before.Announce(lines, 20011110, kTexts));
  const std::string record = before.Record();
  EXPECT_LE(record.size(), kNoticeRecordLimit);
  TodayNotice after;
  after.Restore(record);
  EXPECT_FALSE(after.Announce({lines.end() - 27, lines.end()}, 20011110, kTexts)) << "the newest 27 are held back";
  EXPECT_TRUE(after.Announce({lines.front()}, 20011110, kTexts)) << "the oldest did not fit";
}

TEST(TodayNotice, LongLinesShareTheTextAndTheCountIsNoFormat) {
  TodayNotice notice;
  // The three long lines differ only in length or last letter, so they count as separate lines
  // even though their beginnings are the same.
  const std::string longLine(300, 'x');
  const auto b = notice.Announce({longLine, longLine + "y", longLine + "z", "four"}, 20011110,
                                 TodayNoticeTexts{std::string(100, 'T'), "%s%n and %d"});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->title.size(), kBalloonTitleLimit);
  EXPECT_LE(b->text.size(), kBalloonTextLimit);
  // Three breaks prove that the first long line did not take the whole room: each line is cut to
  // leave space for the others and for the count.
  EXPECT_EQ(std::count(b->text.begin(), b->text.end(), '\n'), 3) << b->text;  // three lines and the count
  // Four lines less the three written leave 1. Only %d is replaced; used as a printf format, the
  // text would make %s and %n reach for arguments that do not exist.
  EXPECT_NE(b->text.find("%s%n and 1"), std::string::npos) << b->text;
}

TEST(TodayNotice, TodayLinesAreTheMarkedLinesWithoutTheMark) {
  // Both + and - mark a line of today, and unmarked lines are dropped. The lone + at the end still
  // counts and gives an empty line.
  EXPECT_EQ(TodayNotice::TodayLines("Вчера А\r\n+Сегодня Б\r\n-Сегодня В\r\nЗавтра Г\r\n+"),
            (std::vector<std::string>{"Сегодня Б", "Сегодня В", ""}));
  EXPECT_TRUE(TodayNotice::TodayLines("").empty());
}

// The logic is made in Start and not in the constructor, so that a test can first change the
// registry, the files or the host. It is declared last and therefore destroyed first, before the
// doubles whose addresses it was given.
struct NoticeFixture : ::testing::Test, test::CoreDoubles {
  test::TestSurface surface;
  test::FakeWindowHost host;
  test::FakeCompanions companions;
  test::FakeSkinSource skins;
  test::FakeSoundPlayer sound;
  std::unique_ptr<MainWindowLogic> logic;

  NoticeFixture() {
    skins.files = &files;
    // The tests run from 10 November: the first entry is today's at once, the second only after a
    // test sets the day to 11.
    files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n11.11 Завтрашнее\r\n");
    registry.SetString(RegistryRoot::CurrentUser, "SOFTWARE\\Vornell\\Q!v\\3.x", "DatesFile001", "C:\\dates.txt");
  }
  void Start() {
    logic = std::make_unique<MainWindowLogic>(core, session,
                                              MainWindowPorts{&surface, &host, &companions, &skins, &sound, nullptr});
    logic->OnCreate();
  }
  void Press(int virtualKey) {
    logic->OnKeyDown(virtualKey);
    logic->OnKeyUp(virtualKey);
  }
  // Empties the host's list as it reads it, so each expectation covers only the balloons since the
  // call before. A check for emptiness drains the list too.
  std::vector<std::pair<std::string, std::string>> Balloons() {
    auto out = host.balloons;
    host.balloons.clear();
    return out;
  }
};

TEST_F(NoticeFixture, ShownAfterTheFirstPaintThenForNewLinesAndAtMidnight) {
  Start();
  EXPECT_TRUE(Balloons().empty()) << "no tray icon yet";
  logic->OnFirstShown();
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Именины")}}));
  Press(kKeyF5);
  EXPECT_TRUE(Balloons().empty()) << "a refresh with the same lines";
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Новое\r\n11.11 Завтрашнее\r\n");
  Press(kKeyF5);
  // The old entry is still in the file, so a balloon with the added line alone shows that
  // announced lines are left out.
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Новое")}}));
  clock.now.day = 11;  // midnight: the recomposed panes' today lines are new
  logic->OnTimer();
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Завтрашнее")}}));
  logic->OnDestroy();
}

// A restart is another window's logic over another core, reading what the first one saved.
TEST_F(NoticeFixture, ARestartOnTheSameDayAnnouncesOnlyLinesNotYetAnnounced) {
  Start();
  logic->OnFirstShown();
  // Also drains the first run's balloon; otherwise the first restart would return it as its own.
  ASSERT_EQ(Balloons().size(), 1u);
  logic->OnDestroy();
  // The core, session and logic built here end with the call, so only the shared doubles can carry
  // announced lines from one run to the next. The logic is declared last, so it goes before the
  // core and session it uses.
  auto restart = [&] {
    ReminderCore core2{CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"}};
    WindowSession session2;
    MainWindowLogic logic2(core2, session2, MainWindowPorts{&surface, &host, &companions, &skins, &sound, nullptr});
    logic2.OnCreate();
    logic2.OnFirstShown();
    logic2.OnDestroy();
    return Balloons();
  };
  EXPECT_TRUE(restart().empty()) << "the same day, the same line";
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Новое\r\n");
  EXPECT_EQ(restart(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Новое")}}));
  // The file holds both entries of the day, so the last run must have kept the older line in the
  // record when it added the new one.
  EXPECT_TRUE(restart().empty());
  clock.now.day = 11;  // the same text is today's again the next day
  files.files["C:\\dates.txt"] = test::U("11.11 Новое\r\n");
  EXPECT_EQ(restart(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Новое")}}));
}

// At log-on the program may start before the shell has made its notification area: the icon,
// and the notification that comes from it, follow the shell's message.
TEST_F(NoticeFixture, WithoutTheNotificationAreaTheIconAndTheNoticeWaitForTheShell) {
  host.trayAreaThere = false;
  Start();
  logic->OnFirstShown();
  EXPECT_TRUE(host.trayAdds.empty());
  EXPECT_TRUE(Balloons().empty());
  host.trayAreaThere = true;
  logic->OnTrayAreaCreated();
  ASSERT_EQ(host.trayAdds.size(), 1u);
  EXPECT_EQ(host.trayAdds[0].second, test::U("Даты: 1, События: 0"));
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Именины")}}));
  logic->OnTrayAreaCreated();  // a later restart of the shell
  // A restarted shell has lost its icons, so the icon must be added again, while the notice stays
  // a matter of once a day.
  EXPECT_EQ(host.trayAdds.size(), 2u);
  EXPECT_TRUE(Balloons().empty()) << "nothing announced twice";
  logic->OnDestroy();
}

TEST_F(NoticeFixture, TheSwitchOffShowsNone) {
  // Set before Start, so that the logic finds the switch off from the beginning.
  registry.SetNumber(RegistryRoot::CurrentUser, "SOFTWARE\\Vornell\\Q!v\\3.x", "NotifyToday", 0);
  Start();
  logic->OnFirstShown();
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Новое\r\n");
  Press(kKeyF5);
  clock.now.day = 11;
  logic->OnTimer();
  // The list was not drained on the way, so this one check covers the first showing, the refresh
  // with a new line and the change of day.
  EXPECT_TRUE(Balloons().empty());
  logic->OnDestroy();
}

TEST_F(NoticeFixture, WaitsWhileTheSessionIsLockedAndAClickShowsTheWindow) {
  registry.SetNumber(RegistryRoot::CurrentUser, "SOFTWARE\\Vornell\\Q!v\\3.x", "Hidden", 1);
  Start();
  logic->OnSessionLocked(true);
  logic->OnFirstShown();
  logic->OnTimer();
  EXPECT_TRUE(Balloons().empty());
  logic->OnSessionLocked(false);
  // The unlocking itself brings the notice, without another timer tick: it was held back, not
  // lost.
  EXPECT_EQ(Balloons().size(), 1u);
  logic->HideToTray();
  // The window must be hidden before the click, or the check after it would prove nothing.
  ASSERT_FALSE(host.visible);
  logic->OnTrayMessage(TrayMouse::BalloonClick);
  EXPECT_TRUE(host.visible);
  logic->OnDestroy();
}

}  // namespace
}  // namespace qv
