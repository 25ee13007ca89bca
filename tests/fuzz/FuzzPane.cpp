// Fuzz harness: a message pane — composed from a dates file, or any text with links and
// colours — laid out, drawn, scrolled and hovered on a measuring surface whose glyph widths,
// line height and pane size come from the input (zero-width glyphs among them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/logic/PaneView.h"
#include "engine/Compose.h"
#include "tests/fuzz/FuzzBytes.h"
#include "tests/unit/app/AppTestDoubles.h"

namespace {

// Runs a message pane through scroll limit, drawing, scrolling, hovering and line measuring,
// trapping when an index or offset leaves its range. The surface draws nothing but answers width
// queries from one table filled from the input, so CharWidth and TextWidth agree. The pane is
// filled either with raw text, links and colours or by the core's composer. The same input stream
// then chooses up to 32 operations, so the order of reads decides what each byte means.
class MeasuringSurface final : public qv::Surface {
 public:
  explicit MeasuringSurface(qv::fuzz::FuzzBytes& in) {
    const std::uint8_t widest = in.Byte() % 24;
    // Widths run from 0 to widest: with widest 5, character 1 gets 12 % 6 = 0 and character 2 gets
    // 19 % 6 = 1.
    for (int c = 0; c < 256; ++c) widths_[c] = widest == 0 ? 0 : (c * 7 + widest) % (widest + 1);
    // Up to four characters get a width of up to 63, far wider than the rest.
    for (int k = 0; k < 4; ++k) widths_[in.Byte()] = in.Byte() % 64;
  }
  bool Create() override { return true; }
  void Release() override {}
  void SelectSkin(const qv::Picture&, const qv::FontRequest&) override {}
  void Restore(const qv::Rect&) override {}
  void CopyImage(const qv::Rect&, qv::Point) override {}
  void AndImage(const qv::Rect&, qv::Point) override {}
  void OrImage(const qv::Rect&, qv::Point) override {}
  void ShiftRows(const qv::Rect&, int) override {}
  void Present(const qv::Rect&) override {}
  void DrawString(qv::Point, std::string_view text, const qv::Rect&, std::uint32_t) override { drawn += text.size(); }
  int CharWidth(unsigned char c) override { return widths_[c]; }
  int TextWidth(std::string_view text) override {
    int w = 0;
    // The loop variable is unsigned so that bytes from 0x80 up don't become negative indexes.
    for (unsigned char c : text) w += widths_[c];
    return w;
  }
  int LineHeight() override { return 12; }
  std::uint32_t CleanPixel(qv::Point) override { return 0; }
  void Flush() override {}
  std::size_t drawn = 0;

 private:
  int widths_[256] = {};
};

// Any text: lines ended by CR LF (some by a lone CR or LF), marks, and links in text order.
void FillRawPane(qv::fuzz::FuzzBytes& in, qv::MessagePane& pane) {
  pane.text = in.Sized(3000);
  const int n = static_cast<int>(pane.text.size());
  int at = 0;
  for (int k = in.Byte() % 12; k > 0 && at <= n; --k) {
    qv::PaneLink link;
    // Counting from the previous link's end keeps links ordered and apart; a link may still be
    // empty.
    link.start = at + static_cast<int>(in.Below(64));
    link.end = link.start + static_cast<int>(in.Below(48));
    // A link past the text is dropped and ends the list before its target is read.
    if (link.end > n) break;
    link.target = in.Sized(16);
    pane.links.push_back(link);
    at = link.end;
  }
  const int entries = in.Byte() % 4;
  for (int k = 0; k < entries; ++k) {
    qv::LineColour colour;
    colour.base = in.U32() & 0x1FFFFFF;
    colour.highlight = in.U32() & 0x1FFFFFF;
    // Periods run from -100 to 65435, so zero and negative ones occur.
    colour.period = static_cast<int>(in.U16()) - 100;
    pane.colourEntries.push_back(colour);
  }
  int lines = 0;
  // Writing i + 1 < size, not i < size - 1, keeps empty text from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < pane.text.size(); ++i) lines += pane.text[i] == '\r' && pane.text[i + 1] == '\n';
  for (int k = 0; k < lines; ++k) {
    // The first value runs from -1 to 4, although at most three colour entries exist.
    pane.lines.push_back(qv::PaneLine{static_cast<int>(in.Byte() % 6) - 1, static_cast<int>(in.U16()) - 2});
  }
}

void FillComposedPane(qv::fuzz::FuzzBytes& in, qv::test::CoreDoubles& doubles, qv::MessagePane& pane) {
  const std::uint8_t options = in.Byte();
  doubles.files.files["C:\\dates.txt"] = in.Sized(4000);
  doubles.session.ShortFormat = options & 1;
  doubles.core.Settings.ShowDay = options & 2;
  doubles.core.Settings.Thousand = options & 4;
  std::vector<qv::DateFileEntry> list(1);
  list[0].path = "C:\\dates.txt";
  std::string title;
  // The options byte is used twice: 45 sets bits 0 and 2 and also passes 45 % 40 = 5 here.
  doubles.core.ComposeList(list, pane, title, options % 40, doubles.session.ShortFormat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::FuzzBytes in(data, size);
  qv::test::CoreDoubles doubles;
  doubles.core.Skin.Model = qv::test::FakeSkinSource::BuiltIn();
  MeasuringSurface surface(in);
  qv::test::FakeWindowHost host;
  qv::FrameLock lock;
  qv::PaneView view(doubles.core, surface, lock, host);

  const std::uint8_t shape = in.Byte();
  doubles.core.Settings.Gradient = shape & 1;
  view.SetLineHeight(1 + in.Byte() % 40);
  qv::MessagePane pane;
  const int left = static_cast<int>(in.Byte()) - 20, top = in.Byte();
  // Width may be 0 (up to 699), but height is at least 1 (up to 500).
  pane.rect = {left, top, left + static_cast<int>(in.U16() % 700), top + 1 + static_cast<int>(in.U16() % 500)};
  pane.arrowUp = {pane.rect.right, pane.rect.top};
  // In a pane lower than 8 this lands above the top edge.
  pane.arrowDown = {pane.rect.right, pane.rect.bottom - 8};
  if (shape & 2)
    FillRawPane(in, pane);
  else
    FillComposedPane(in, doubles, pane);
  const int n = static_cast<int>(pane.text.size());

  view.ComputeScrollLimit(pane);
  // An index equal to n, just past the last character, is valid; for empty text it is the only
  // one.
  if (pane.limitIndex < 0 || pane.limitIndex > n || pane.limitOffset > 0) __builtin_trap();
  view.RenderPane(pane);
  for (int step = 0; step < 32 && !in.Empty(); ++step) {
    const std::uint8_t op = in.Byte();
    if (op & 1) {
      view.ScrollPane(pane, static_cast<int>(in.Byte()) - 128);
      if (pane.topIndex < 0 || pane.topIndex > n || pane.topOffset > 0) __builtin_trap();
    } else if (op & 2) {
      // The host's cursor is set too, so the view finds the same point whether it uses the
      // argument or asks the host.
      host.cursor = qv::Point{static_cast<int>(in.U16() % 800) - 50, static_cast<int>(in.U16() % 600) - 50};
      view.UpdateLinkHover(pane, host.cursor);
      if (pane.hoveredLink < -1 || pane.hoveredLink >= static_cast<int>(pane.links.size())) __builtin_trap();
    } else {
      const int line = n ? static_cast<int>(in.Below(static_cast<std::uint32_t>(n))) : 0;
      if (view.MeasureLine(pane, line) < 0) __builtin_trap();
    }
  }
  // Every link piece is part of its link's text.
  for (const qv::PaneLink& link : pane.links)
    for (const qv::LinkPiece& piece : link.pieces)
      if (link.end >= link.start && piece.text.size() > static_cast<std::size_t>(link.end - link.start))
        __builtin_trap();
  return 0;
}
