// Fuzz harness: the main window as other processes reach it — WM_COPYDATA payloads of any
// bytes and declared size (a second copy's command line) and query codes, in any order, on a
// window whose panes were composed from a dates file of the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/logic/MainWindowLogic.h"
#include "app/logic/QueryAnswer.h"
#include "app/shell/QueryProtocol.h"
#include "tests/fuzz/FuzzBytes.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace {

const char kKey[] = "SOFTWARE\\Vornell\\Q!v\\3.x";
constexpr qv::RegistryRoot kHKCU = qv::RegistryRoot::CurrentUser;

// A links reply decodes to the pane's links, each inside the pane text.
void CheckLinks(const qv::QueryAnswer& answer, const std::vector<qv::PaneLink>& links) {
  std::vector<qv::DecodedLink> decoded;
  bool targetsWithZero = false;
  for (const qv::PaneLink& link : links) targetsWithZero |= link.target.find('\0') != std::string::npos;
  if (targetsWithZero) return;  // a target is cut at its zero; the block no longer round-trips
  if (!qv::DecodeLinkBlock(answer.payload, decoded) || decoded.size() != links.size()) __builtin_trap();
  for (std::size_t i = 0; i < links.size(); ++i)
    if (decoded[i].start != links[i].start || decoded[i].end != links[i].end || decoded[i].target != links[i].target)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  qv::test::CoreDoubles doubles;
  qv::test::TestSurface surface;
  qv::test::FakeWindowHost host;
  qv::test::FakeCompanions companions;
  qv::test::FakeSkinSource skins;
  qv::test::FakeSoundPlayer sound;
  skins.files = &doubles.files;
  skins.usable = {"C:\\skins\\good.qvs"};
  doubles.files.files["C:\\dates.txt"] = in.Sized(4096);
  doubles.registry.SetString(kHKCU, kKey, "DatesFile001", "C:\\dates.txt");
  doubles.registry.SetString(kHKCU, kKey, "EventsFile001", "C:\\dates.txt");
  doubles.registry.SetNumber(kHKCU, kKey, "AutoList", 1);

  qv::MainWindowLogic logic(doubles.core, doubles.session,
                            qv::MainWindowPorts{&surface, &host, &companions, &skins, &sound, nullptr});
  logic.OnCreate();
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    if (in.Byte() & 1) {
      // The record as the window procedure gets it: a declared size at most the bytes there are,
      // or a null pointer with any size.
      std::string bytes = in.Sized(1024);
      const std::uint32_t declared = in.U16();
      const bool null = declared == 0xFFFF;
      const std::size_t used = declared < bytes.size() ? declared : bytes.size();
      const auto payload = qv::CopyPayload(null ? nullptr : bytes.data(), null ? 0 : used);
      if (payload) {
        if (payload->size() > used || payload->find('\0') != std::string::npos) __builtin_trap();
        logic.OnSkinRequestFromSecondCopy(*payload);
      }
    } else {
      const int code = static_cast<int>(in.Byte() % 9) - 1;  // -1 .. 7: the codes and beyond
      const qv::QueryAnswer answer = qv::AnswerQuery(logic, code);
      if (answer.close) break;
      if (code == 5 || code == 6)
        CheckLinks(answer, logic.PaneLinks(code == 5 ? qv::PaneId::Dates : qv::PaneId::Events));
      if ((code == 2 || code == 3) &&
          answer.payload != logic.PaneText(code == 2 ? qv::PaneId::Dates : qv::PaneId::Events) + '\0')
        __builtin_trap();
    }
    logic.AnimationStep();
  }
  logic.SaveSettings();  // the destroy handler's last step, without its 200 ms wait
  return 0;
}
