// The main window's locks and the system: no lock is held while a call that may serve messages
// sent to the calling thread is under way, so a query arriving inside such a call is answered.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/logic/MainWindowLogic.h"
#include "app/logic/QueryAnswer.h"
#include "app/shell/QueryProtocol.h"
#include "engine/ReminderCore.h"
#include "tests/support/TestText.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace qv {
namespace {

const std::string kKey = "SOFTWARE\\Vornell\\Q!v\\3.x";

Point Centre(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct LockOrderFixture : ::testing::Test, test::CoreDoubles {
  test::TestSurface surface;
  test::FakeWindowHost host;
  test::FakeCompanions companions;
  test::FakeSkinSource skins;
  test::FakeSoundPlayer sound;
  std::unique_ptr<MainWindowLogic> logic;
  const SkinDescription skin = test::FakeSkinSource::BuiltIn();

  std::vector<std::string> heldDuring;  // the calls made while a lock was held
  std::vector<std::thread> readers;     // tip readers still waiting for the tray lock
  int depth = 0;
  int nestedQueries = 0;

  LockOrderFixture() {
    skins.files = &files;
    std::string dates;
    for (int k = 0; k < 40; ++k) dates += "10.11 Сегодня строка " + std::to_string(k) + "\r\n";
    files.files["C:\\dates.txt"] = test::U(dates);
    registry.SetString(RegistryRoot::CurrentUser, kKey, "DatesFile001", "C:\\dates.txt");
    MainWindowPorts ports{&surface, &host, &companions, &skins, &sound, nullptr};
    logic = std::make_unique<MainWindowLogic>(core, session, ports);
    host.onSystemCall = [this](const char* call) { OnSystemCall(call); };
  }
  ~LockOrderFixture() override {
    host.onSystemCall = nullptr;
    for (std::thread& reader : readers) reader.join();
  }

  // What another thread, or a handler the system runs inside the call, would find: the frame
  // lock and the tray record's lock free. When they are, a refresh query and a text query
  // arrive inside the call, on this thread, as the system delivers them.
  void OnSystemCall(const char* call) {
    bool frameFree = false;
    std::thread([&] {
      if (logic->Lock().try_lock()) {
        frameFree = true;
        logic->Lock().unlock();
      }
    }).join();
    auto tipRead = std::make_shared<std::promise<void>>();
    std::future<void> read = tipRead->get_future();
    readers.emplace_back([this, tipRead] {
      logic->TrayTip();
      tipRead->set_value();
    });
    const bool trayFree = read.wait_for(std::chrono::milliseconds(500)) == std::future_status::ready;
    if (!frameFree || !trayFree) {
      heldDuring.push_back(call);
      return;  // nesting now would wait for this thread itself
    }
    if (depth > 0) return;
    ++depth;
    AnswerQuery(*logic, static_cast<int>(QueryCode::Refresh));
    if (AnswerQuery(*logic, static_cast<int>(QueryCode::DatesText)).reply) ++nestedQueries;
    --depth;
  }
};

TEST_F(LockOrderFixture, EveryCallOfTheSystemIsMadeWithNoLockHeldAndAQueryInsideItIsAnswered) {
  // The scroll thread is not started: this thread plays its part, one step after another.
  logic->OnCreate();
  ASSERT_EQ(logic->State().blink, 1);
  host.cursor = Centre(skin.MenuRectangle);
  for (int k = 0; k < 120; ++k) logic->AnimationStep();  // the blink, the ticker, the hover
  host.cursor = Point{-100, -100};
  // The interface thread's side: mouse moves, a drag of the pane text past its edge, a
  // refresh, skin switches.
  logic->OnMouseMove(Centre(skin.DatesRectangle));
  logic->OnLButtonDown(Point{skin.DatesRectangle.left + 20, skin.DatesRectangle.top + 5});
  logic->OnMouseMove(Point{skin.DatesRectangle.left + 20, skin.DatesRectangle.bottom + 30});
  logic->OnLButtonUp(Point{skin.DatesRectangle.left + 20, skin.DatesRectangle.bottom + 30});
  logic->RefreshLists();
  logic->ApplySkin();
  EXPECT_EQ(heldDuring, std::vector<std::string>{});
  EXPECT_GT(nestedQueries, 5);
  EXPECT_TRUE(host.cursorSetTo.has_value());  // the drag wrapped the pointer
}

}  // namespace
}  // namespace qv
