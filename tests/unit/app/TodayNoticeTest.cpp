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
  EXPECT_EQ(later->text, "Clara\r\nDmitri\r\nElena\r\nand 1 more");
  // The next day everything is new again.
  const auto next = notice.Announce({"Anna"}, 20011111, kTexts);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, "Anna");
  EXPECT_FALSE(notice.Announce({}, 20011112, kTexts));
}

TEST(TodayNotice, TheRecordCarriesTheDayAcrossARestart) {
  TodayNotice before;
  ASSERT_TRUE(before.Announce({"Anna", "Boris"}, 20011110, kTexts));
  TodayNotice after;
  after.Restore(before.Record());
  EXPECT_EQ(after.Record(), before.Record());
  EXPECT_FALSE(after.Announce({"Boris", "Anna"}, 20011110, kTexts));
  ASSERT_TRUE(after.Announce({"Anna", "Clara"}, 20011110, kTexts));
  // Another day's record, or one that does not read, holds nothing back.
  for (const char* record : {"20011109:1a2b", "2001111:1a2b", "20011110:xyz", "20011110:1a2b,", "", "20011110"}) {
    TodayNotice stale;
    stale.Restore(record);
    EXPECT_TRUE(stale.Announce({"Anna"}, 20011110, kTexts)) << record;
  }
}

TEST(TodayNotice, LongLinesShareTheTextAndTheCountIsNoFormat) {
  TodayNotice notice;
  const std::string longLine(300, 'x');
  const auto b = notice.Announce({longLine, longLine + "y", longLine + "z", "four"}, 20011110,
                                 TodayNoticeTexts{std::string(100, 'T'), "%s%n and %d"});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->title.size(), kBalloonTitleLimit);
  EXPECT_LE(b->text.size(), kBalloonTextLimit);
  EXPECT_EQ(std::count(b->text.begin(), b->text.end(), '\n'), 3) << b->text;  // three lines and the count
  EXPECT_NE(b->text.find("%s%n and 1"), std::string::npos) << b->text;
}

TEST(TodayNotice, TodayLinesAreTheMarkedLinesWithoutTheMark) {
  EXPECT_EQ(TodayNotice::TodayLines("Вчера А\r\n+Сегодня Б\r\n-Сегодня В\r\nЗавтра Г\r\n+"),
            (std::vector<std::string>{"Сегодня Б", "Сегодня В", ""}));
  EXPECT_TRUE(TodayNotice::TodayLines("").empty());
}

struct NoticeFixture : ::testing::Test, test::CoreDoubles {
  test::TestSurface surface;
  test::FakeWindowHost host;
  test::FakeCompanions companions;
  test::FakeSkinSource skins;
  test::FakeSoundPlayer sound;
  std::unique_ptr<MainWindowLogic> logic;

  NoticeFixture() {
    skins.files = &files;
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
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Новое")}}));
  clock.now.day = 11;  // midnight: the recomposed panes' today lines are new
  logic->OnTimer();
  EXPECT_EQ(Balloons(), (decltype(Balloons()){{test::U("Сегодня"), test::U("Сегодня Завтрашнее")}}));
  logic->OnDestroy();
}

TEST_F(NoticeFixture, TheSwitchOffShowsNone) {
  registry.SetNumber(RegistryRoot::CurrentUser, "SOFTWARE\\Vornell\\Q!v\\3.x", "NotifyToday", 0);
  Start();
  logic->OnFirstShown();
  files.files["C:\\dates.txt"] = test::U("10.11 Именины\r\n10.11 Новое\r\n");
  Press(kKeyF5);
  clock.now.day = 11;
  logic->OnTimer();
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
  EXPECT_EQ(Balloons().size(), 1u);
  logic->HideToTray();
  ASSERT_FALSE(host.visible);
  logic->OnTrayMessage(TrayMouse::BalloonClick);
  EXPECT_TRUE(host.visible);
  logic->OnDestroy();
}

}  // namespace
}  // namespace qv
