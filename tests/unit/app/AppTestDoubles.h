// Test doubles of the main window's ports: a surface with known glyph widths that records what
// was drawn, a window host that records what was asked of it, and the companions, skins, sound
// and clock the logic needs.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/logic/CompanionWindows.h"
#include "app/logic/SkinSource.h"
#include "app/logic/WindowSession.h"
#include "engine/ReminderCore.h"
#include "platform/Clock.h"
#include "platform/FolderWatch.h"
#include "platform/SoundPlayer.h"
#include "platform/Surface.h"
#include "platform/WindowHost.h"
#include "resources/BuiltinStrings.h"
#include "skin/SkinDescription.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"

namespace qv::test {

// The glyph widths of the test surfaces: a space is 4 pixels wide, 'W' 10, every other
// character 6.
inline int KnownGlyphWidth(unsigned char c) { return c == ' ' ? 4 : c == 'W' ? 10 : 6; }
// Adds the glyph widths without kerning: "W a" is 10 + 4 + 6 = 20. The surface measures with the
// same function, so expected positions can be worked out by hand.
inline int KnownTextWidth(std::string_view text) {
  int w = 0;
  for (char c : text) w += KnownGlyphWidth(static_cast<unsigned char>(c));
  return w;
}

// Glyphs of the known widths; lines are 12 high.
class TestSurface final : public Surface {
 public:
  enum class Op { Restore, Copy, And, Or, Shift, Present, Text };
  // One drawing call. Which fields carry meaning depends on op; those a call has no use for stay
  // zero or empty.
  struct Record {
    Op op;
    Rect rect;    // target, clip or presented rectangle
    Point point;  // source point or text position
    std::string text;
    std::uint32_t colour = 0;
  };

  // The assignment both notes the call and gives the true that is returned.
  bool Create() override { return created = true; }
  void Release() override { released = true; }
  // The picture is ignored; only the font and the number of selections are kept for checking.
  void SelectSkin(const Picture&, const FontRequest& font) override {
    ++selections;
    selectedFont = font;
    selectedCharacterSet = font.characterSet;
  }
  void Restore(const Rect& r) override { Add({Op::Restore, r, {}, {}, 0}); }
  void CopyImage(const Rect& t, Point s) override { Add({Op::Copy, t, s, {}, 0}); }
  void AndImage(const Rect& t, Point s) override { Add({Op::And, t, s, {}, 0}); }
  void OrImage(const Rect& t, Point s) override { Add({Op::Or, t, s, {}, 0}); }
  // The distance dy travels in the y of point, with x at 0.
  void ShiftRows(const Rect& r, int dy) override { Add({Op::Shift, r, Point{0, dy}, {}, 0}); }
  void Present(const Rect& r) override { Add({Op::Present, r, {}, {}, 0}); }
  // The clip is stored as the record's rect and the text's place as its point. The text is copied,
  // since the view may not outlive the call.
  void DrawString(Point at, std::string_view text, const Rect& clip, std::uint32_t colour) override {
    Add({Op::Text, clip, at, std::string(text), colour});
  }
  int CharWidth(unsigned char c) override { return KnownGlyphWidth(c); }
  int TextWidth(std::string_view text) override { return KnownTextWidth(text); }
  int LineHeight() override { return 12; }
  std::uint32_t CleanPixel(Point) override { return 0; }
  void Flush() override {}

  // Swapping empties the list under the lock, so the next Take sees only what was drawn since this
  // one.
  std::vector<Record> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Record> out;
    out.swap(records_);
    return out;
  }
  // Texts drawn with their top-left inside area, in order.
  static std::vector<Record> TextsIn(const std::vector<Record>& records, const Rect& area) {
    // The match is on the clip the text was drawn with, which must equal area in full; the text's
    // own position is not looked at.
    std::vector<Record> out;
    for (const Record& r : records)
      if (r.op == Op::Text && r.rect == area) out.push_back(r);
    return out;
  }
  static int Count(const std::vector<Record>& records, Op op, const Rect& rect) {
    int n = 0;
    // Adds 1 for each record where both the operation and the whole rectangle are equal; an
    // overlapping rectangle does not count.
    for (const Record& r : records) n += r.op == op && r.rect == rect;
    return n;
  }

  bool created = false;
  bool released = false;
  int selections = 0;
  int selectedCharacterSet = 0;
  FontRequest selectedFont;

 private:
  // The lock is shared with Take, so a thread that draws and a test that collects do not touch the
  // list at once.
  void Add(Record r) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back(std::move(r));
  }
  // Guards records_ alone; the selection fields and the flags above are plain.
  std::mutex mutex_;
  std::vector<Record> records_;
};

class FakeWindowHost final : public WindowHost {
 public:
  // Called runs before anything is stored, here and in the other calls that use it, so a hook
  // still sees the state from before the call.
  void MoveWindow(Point p) override {
    Called("MoveWindow");
    topLeft = p;
    moves.push_back(p);
  }
  // Sets the place like MoveWindow but is counted in placements and not entered in moves, so a
  // test can tell the two apart.
  void PlaceWindow(Point p, int w, int h) override {
    Called("PlaceWindow");
    topLeft = p;
    placedSize = {w, h};
    ++placements;
  }
  Point WindowTopLeft() override { return topLeft; }
  ScreenSize Screen() override { return screen; }
  int Dpi() override { return dpi; }
  std::vector<Rect> Monitors() override { return monitors; }
  void ShowWindow() override {
    Called("ShowWindow");
    visible = true;
  }
  void HideWindow() override {
    Called("HideWindow");
    visible = false;
  }
  void BringToForeground() override {
    Called("BringToForeground");
    ++foregrounds;
  }
  void Invalidate() override { ++invalidations; }
  void DestroyWindow() override { ++destroys; }

  Point CursorInClient() override { return cursor; }
  // A test sets realCursor as the pointer's true place; the logic sees it in cursor only after
  // this call.
  void TakeRealCursorPlace() override { cursor = realCursor.load(); }
  Point CursorOnScreen() override { return ClientToScreen(cursor); }
  // With the window at (100, 50), the client point (10, 20) becomes (110, 70) on the screen.
  Point ClientToScreen(Point p) override { return Point{p.x + topLeft.x, p.y + topLeft.y}; }
  // Only the request is noted. Neither cursor nor realCursor moves, so a test that wants the
  // pointer there sets it itself.
  void SetCursorOnScreen(Point p) override {
    Called("SetCursorOnScreen");
    cursorSetTo = p;
  }
  void SetCursor(CursorKind kind) override { cursorKind = kind; }
  void UseSkinCursor(const CursorSource&) override {
    Called("UseSkinCursor");
    ++skinCursorUses;
  }
  void Capture() override { captured = true; }
  void ReleaseCapture() override { captured = false; }
  void SetRegion(const std::vector<Point>& polygon) override {
    Called("SetRegion");
    region = polygon;
  }

  // While trayAreaThere is false the call reports failure and records no icon, though the hook has
  // run. Setting it to true lets a later attempt succeed.
  bool AddTrayIcon(TrayIcon icon, const std::string& tip) override {
    Called("AddTrayIcon");
    if (!trayAreaThere) return false;
    trayAdded = true;
    trayIcon = icon;
    trayTip = tip;
    trayAdds.push_back({icon, tip});
    return true;
  }
  // Changes the current icon and tip but leaves trayAdds alone, and works whether or not an icon
  // was added.
  void ModifyTrayIcon(TrayIcon icon, const std::string& tip) override {
    Called("ModifyTrayIcon");
    trayIcon = icon;
    trayTip = tip;
    ++trayModifications;
  }
  // The last icon and tip stay readable after the icon is gone.
  void DeleteTrayIcon() override { trayAdded = false; }
  void ShowTrayBalloon(const std::string& title, const std::string& text) override {
    balloons.push_back({title, text});
  }
  // Starting an id again replaces its interval. Nothing fires by itself; a test reads timers and
  // delivers the tick.
  void StartTimer(int id, int ms) override { timers[id] = ms; }
  void KillTimer(int id) override { timers.erase(id); }

  void CreateTooltips() override { tooltipsCreated = true; }
  bool HasTools() override { return !tools.empty(); }
  void AddTool(int id, const Rect& r, const std::string& text) override {
    Called("AddTool");
    tools[id] = {r, text};
  }
  // An id that was never added gets an entry here with an empty text, and HasTools then answers
  // true. SetToolText does the same with an empty rectangle.
  void SetToolRect(int id, const Rect& r) override {
    Called("SetToolRect");
    tools[id].first = r;
  }
  void SetToolText(int id, const std::string& text) override {
    Called("SetToolText");
    tools[id].second = text;
  }
  void SetTooltipTimes(int autoPop, int width) override {
    autoPopMs = autoPop;
    tipWidth = width;
  }
  void ActivateTooltips(bool active) override {
    Called("ActivateTooltips");
    tooltipsActive = active;
  }

  // The hook runs before the call returns, as things happen while a real menu is still open. The
  // count and the place are already set by then.
  void ShowMainMenu(Point p) override {
    Called("ShowMainMenu");
    ++mainMenuShown;
    mainMenuAt = p;
    if (onMainMenu) onMainMenu();
  }
  void InsertSkinMenuItem(int command, const std::string& text, bool checked) override {
    skinItems[command] = {text, checked};
  }
  void RemoveMenuItem(int command) override { skinItems.erase(command); }
  // Kept apart from skinItems: checking an item does not change the checked flag it was inserted
  // with.
  void CheckMenuItem(int command, bool checked) override {
    Called("CheckMenuItem");
    menuChecks[command] = checked;
  }
  // Returns at once with the choice the test prepared, which is 0 unless set.
  int ShowListMenu(const std::vector<std::string>& texts, int first, Point p) override {
    listMenuTexts = texts;
    listMenuFirst = first;
    listMenuAt = p;
    return listMenuChoice;
  }
  void OpenWithShell(const std::string& target) override {
    Called("OpenWithShell");
    opened.push_back(target);
  }
  // Lands in the same list as OpenWithShell, with the section after a '#': a path "a.html" and a
  // section "en" are noted as "a.html#en".
  void OpenPage(const std::string& path, const std::string& section) override {
    Called("OpenPage");
    opened.push_back(section.empty() ? path : path + "#" + section);
  }
  void ServeSentMessages() override { ++servedSent; }

  Point topLeft{100, 50};
  std::vector<Point> moves;
  std::pair<int, int> placedSize{0, 0};
  int placements = 0;
  ScreenSize screen{1024, 768};
  int dpi = 96;
  std::vector<std::pair<std::string, std::string>> balloons;  // title, text
  std::vector<Rect> monitors{Rect{0, 0, 1024, 768}};
  bool visible = false;
  int foregrounds = 0, invalidations = 0;
  // Atomic, like the two cursor places below, so that it can be read while another thread changes
  // it.
  std::atomic<int> destroys{0};
  std::atomic<Point> cursor{Point{-100, -100}};  // at the last mouse message
  std::atomic<Point> realCursor{Point{-100, -100}};
  // Empty until the first SetCursorOnScreen, which tells "never set" from "set to (0, 0)".
  std::optional<Point> cursorSetTo;
  CursorKind cursorKind = CursorKind::Skin;
  int skinCursorUses = 0;
  bool captured = false;
  std::vector<Point> region;
  bool trayAreaThere = true;  // false: the shell's notification area is not made yet
  bool trayAdded = false;
  // Every icon the area took, with its tip: written by the interface thread alone, where the
  // scroll thread's blinking changes trayIcon and trayTip.
  std::vector<std::pair<TrayIcon, std::string>> trayAdds;
  TrayIcon trayIcon = TrayIcon::Normal;
  std::string trayTip;
  int trayModifications = 0;
  std::map<int, int> timers;
  bool tooltipsCreated = false;
  std::map<int, std::pair<Rect, std::string>> tools;
  int autoPopMs = 0, tipWidth = 0;
  bool tooltipsActive = false;
  int mainMenuShown = 0;
  Point mainMenuAt;
  std::function<void()> onMainMenu;
  std::map<int, std::pair<std::string, bool>> skinItems;
  std::map<int, bool> menuChecks;
  std::vector<std::string> listMenuTexts;
  int listMenuFirst = 0;
  Point listMenuAt;
  int listMenuChoice = 0;
  std::vector<std::string> opened;
  int servedSent = 0;
  // Called with the name of each call that on the system may serve messages sent to the
  // calling thread, or wait for the other thread, before it returns.
  std::function<void(const char*)> onSystemCall;

 private:
  // An empty std::function throws when called, so a test without a hook must be let through here.
  void Called(const char* call) {
    if (onSystemCall) onSystemCall(call);
  }
};

class FakeCompanions final : public CompanionWindows {
 public:
  bool AboutOpen() override { return aboutOpen; }
  void OpenAbout() override {
    aboutOpen = true;
    ++aboutOpened;
  }
  void CloseAbout() override { aboutOpen = false; }
  // Counts only while the about window is open; a call with it closed leaves no trace.
  void PlaceAbout() override {
    if (aboutOpen) ++aboutPlaced;
  }
  void OpenCalendar() override { ++calendarOpened; }
  // A modal window's loop serves the main window's messages: whileOpen runs inside the first
  // one open.
  bool RunSettings(SettingsOwner&) override {
    // The run is counted before the hook, so whileOpen can already see that the window was opened.
    // The result is read after it, so the hook may still change it.
    ++settingsRuns;
    WhileOpen();
    return settingsResult;
  }
  std::optional<std::string> ChooseSkin(const std::string&) override {
    ++chooserRuns;
    WhileOpen();
    return chosenSkin;
  }
  bool RunImport(const std::vector<std::string>& sources) override {
    importRuns.push_back(sources);
    WhileOpen();
    return importResult;
  }
  void BringModalToFront() override { ++modalsBroughtForward; }
  // The dialog "returns" entryFields (with entryTarget) when they are set.
  bool RunEntryDialog(EntryDialogState& state) override {
    // Keeps the state as the dialog was offered it, before the fields below are written over it.
    shownEntry = state;
    // No prepared fields means the dialog was cancelled: state stays as it came.
    if (!entryFields) return false;
    state.fields = *entryFields;
    if (entryTarget) state.target = *entryTarget;
    return true;
  }
  bool Ask(const std::string& text) override {
    asked.push_back(text);
    return answer;
  }
  void Tell(const std::string& text) override { told.push_back(text); }
  std::string DocumentsFolder() override { return "C:\\Users\\Anna\\Documents"; }

  bool aboutOpen = false;
  int aboutOpened = 0, aboutPlaced = 0, calendarOpened = 0, settingsRuns = 0, chooserRuns = 0, modalsBroughtForward = 0;
  std::vector<std::vector<std::string>> importRuns;
  bool importResult = false;
  bool settingsResult = false;
  std::optional<std::string> chosenSkin;
  std::optional<EntryDialogState> shownEntry;
  std::optional<EntryFields> entryFields;
  std::optional<int> entryTarget;
  bool answer = true;
  std::vector<std::string> asked, told;
  std::function<void()> whileOpen;

 private:
  void WhileOpen() {
    // A hook that opens a further modal window comes back here with inside_ set and returns, which
    // stops it from calling itself without end. The next window opened after the hook is done runs
    // it again.
    if (!whileOpen || inside_) return;
    inside_ = true;
    whileOpen();
    inside_ = false;
  }
  bool inside_ = false;
};

// The built-in skin's layout (a copy of the built-in record's values); archives are "read"
// when their name is listed in usable.
class FakeSkinSource final : public SkinSource {
 public:
  void ExtractArchive(const std::string& archivePath, const std::string& folder) override;
  bool ReadDescription(const std::string& folder, const std::string& descriptionPath, SkinDescription& skin) override;
  void LoadBuiltIn(SkinDescription& skin) override;
  // The built-in skin gets no outline, any other skin a fixed triangle, so a test can tell from
  // the region which kind was applied.
  std::vector<Point> TraceOutline(const SkinDescription&, bool isDefault) override {
    return isDefault ? std::vector<Point>{} : std::vector<Point>{{1, 1}, {5, 1}, {5, 5}};
  }
  static SkinDescription BuiltIn();

  // Not owned, and null until a test points it at its own file double.
  FileSystem* files = nullptr;             // extraction writes "skin.qvd" here for usable archives
  std::vector<std::string> usable;         // archive paths that give a good skin
  std::vector<std::string> extracted;      // archive paths extracted, in order
  std::vector<std::string> alsoExtracted;  // further member names every extraction writes
  int builtInLoads = 0;
};

class FakeSoundPlayer final : public SoundPlayer {
 public:
  // Notes the path and returns at once, where a real player would hold the caller for the length
  // of the sound.
  void PlaySync(const std::string& path) override {
    std::lock_guard<std::mutex> lock(mutex);
    played.push_back(path);
  }
  void StopAll() override { ++stops; }
  // Gives a copy made under the lock, so the caller can go through it while another thread plays
  // on.
  std::vector<std::string> Played() {
    std::lock_guard<std::mutex> lock(mutex);
    return played;
  }
  std::mutex mutex;
  std::vector<std::string> played;
  std::atomic<int> stops{0};
};

class FakeClock final : public Clock {
 public:
  LocalTime Now() override { return now; }
  // The fourth number is the day of the week, 6 for Saturday counted from Sunday as 0; the time is
  // 12:34:00. It stands still until a test assigns a new one.
  LocalTime now{2001, 11, 10, 6, 12, 34, 0};
};

// Folder notifications on demand: Write gives a file a new stamp and notifies.
class FakeFolderWatch final : public FolderWatch {
 public:
  bool Watch(const std::vector<std::string>& f) override {
    folders = f;
    return true;
  }
  // Reads and clears the flag in one step. Several writes before a call give one true, and the
  // next call gives false.
  bool TakeChange() override { return changed.exchange(false); }
  // A path never written has stamp 0, since the lookup creates its entry.
  std::uint64_t Stamp(const std::string& path) override { return stamps[path]; }
  void Write(const std::string& path) {
    // The stamp goes up before the flag is set, so whoever takes the change finds the new stamp.
    // The path need not lie in a watched folder.
    ++stamps[path];
    changed = true;
  }
  std::atomic<bool> changed{false};
  std::vector<std::string> folders;
  std::map<std::string, std::uint64_t> stamps;
};

// A core on in-memory doubles, Saturday 10 November 2001 on its clock.
struct CoreDoubles {
  // The order matters: the core below receives the addresses of these four, and members are made
  // in order of declaration and destroyed in reverse, so the doubles outlive it.
  MemoryRegistry registry;
  MemoryFileSystem files;
  BuiltinStringSource strings;
  FakeClock clock;
  ReminderCore core{CorePorts{&registry, &files, &strings, &clock, "C:\\QV\\quilvesp.exe"}};
  WindowSession session;
};

}  // namespace qv::test
