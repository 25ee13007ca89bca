// qvtool skin: extracts a skin archive into a temporary folder, reads it as the program would,
// prints every field of the model and every problem the program would meet, and tells whether
// the program would use the skin (exit 0) or fall back to the built-in one (exit 1).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skin/SkinArchive.h"
#include "skin/SkinKeys.h"
#include "skin/SkinReader.h"
#include "skin/WindowOutline.h"
#include "skin/ZipException.h"
#include "tools/qvtool/Commands.h"

#include "tools/qvtool/NativeFileSystem.h"

#ifdef _WIN32
#include "platform/win32/Win32CursorFiles.h"
#endif

namespace qv::tool {
namespace {

// Pictures and the cursor are named as the archive names them, not by the temporary folder.
std::string MemberName(const std::string& path) {
  const std::size_t at = path.find_last_of("/\\");
  // Either kind of slash ends the folder part: "tmp/a\main.bmp" gives "main.bmp". A path without
  // one comes back whole.
  return at == std::string::npos ? path : path.substr(at + 1);
}

void PrintColour(Output& out, const char* name, std::uint32_t c) {
  // The lowest byte is printed first, so the three decimals run opposite to the hexadecimal
  // digits: 0xFF8040 shows as 64,128,255.
  out.Printf("  %-24s %u,%u,%u (0x%06X)\n", name, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c);
}
void PrintRect(Output& out, const char* name, const Rect& r) {
  out.Printf("  %-24s %d,%d,%d,%d (%d x %d)\n", name, r.left, r.top, r.right, r.bottom, r.Width(), r.Height());
}
void PrintPoint(Output& out, const char* name, const Point& p) { out.Printf("  %-24s %d,%d\n", name, p.x, p.y); }

void PrintPicture(Output& out, const char* name, const Picture& p) {
  // A picture that failed to load is still listed by its field name, so the model's listing has
  // the same rows for every skin.
  if (!p.Loaded()) {
    out.Printf("  %-24s (not loaded)\n", name);
    return;
  }
  out.Printf("  %-24s %s: %d x %d, %d bits per pixel, %d colours in the table\n", name, MemberName(p.source).c_str(),
             p.image.width, p.image.height, p.bitsPerPixel, p.colourCount);
}

// Areas the program copies from the main picture must lie inside it; a block outside shows
// garbage or nothing. Reported as warnings: the program does not check them.
void CheckInside(const SkinDescription& m, std::vector<std::string>& warnings) {
  // Without the main picture there is no size to compare with, and every area would be reported.
  if (!m.MainBitmap.Loaded()) return;
  const Rect face{0, 0, m.MainBitmap.image.width, m.MainBitmap.image.height};
  auto inside = [&](const char* name, const Rect& r) {
    // Right and bottom are the first column and row past the area, so equality is allowed: in a
    // picture 300 wide, right = 300 passes and 301 is warned about.
    if (r.left < 0 || r.top < 0 || r.right > face.right || r.bottom > face.bottom)
      warnings.push_back(std::string(name) + " lies outside the main picture");
  };
  // For areas given only by their corner. The size rectangle lends its width and height and its
  // position is ignored: point 10,20 with the rectangle 100,5,116,21 tests 10,20,26,36.
  auto block = [&](const char* name, Point p, const Rect& size) {
    inside(name, Rect{p.x, p.y, p.x + size.Width(), p.y + size.Height()});
  };
  // The pressed and focused images have no size of their own in the model; each is taken to be as
  // large as the button's rectangle.
  block("ExitPressedPoint", m.ExitPressedPoint, m.ExitRectangle);
  block("ExitFocusPoint", m.ExitFocusPoint, m.ExitRectangle);
  block("HidePressedPoint", m.HidePressedPoint, m.HideRectangle);
  block("HideFocusPoint", m.HideFocusPoint, m.HideRectangle);
  block("AboutPressedPoint", m.AboutPressedPoint, m.AboutRectangle);
  block("AboutFocusPoint", m.AboutFocusPoint, m.AboutRectangle);
  block("MenuPressedPoint", m.MenuPressedPoint, m.MenuRectangle);
  block("MenuFocusPoint", m.MenuFocusPoint, m.MenuRectangle);
  inside("ArrowUpImage", m.ArrowUpImage);
  inside("ArrowDownImage", m.ArrowDownImage);
  // A mask is as large as the image it belongs to, so the image's rectangle gives its size. The
  // check box masks below follow the same rule.
  block("ArrowUpMaskPoint", m.ArrowUpMaskPoint, m.ArrowUpImage);
  block("ArrowDownMaskPoint", m.ArrowDownMaskPoint, m.ArrowDownImage);
  inside("CheckRectangle", m.CheckRectangle);
  inside("UncheckRectangle", m.UncheckRectangle);
  block("CheckMaskPoint", m.CheckMaskPoint, m.CheckRectangle);
  block("UncheckMaskPoint", m.UncheckMaskPoint, m.UncheckRectangle);
  // Compares sizes only, with no position involved, and gives a single warning even when both
  // width and height are too large.
  if (m.MainWidth > face.right || m.MainHeight > face.bottom)
    warnings.push_back("the main window is larger than the main picture");
}

void PrintModel(Output& out, const SkinDescription& m, const std::string& manufacturer) {
  out.Printf("COMMON\n");
  out.Printf("  %-24s %s\n", "Manufacturer", manufacturer.c_str());
  out.Printf("  %-24s %s\n", "FontFace", m.FontFace.empty() ? "(empty: Arial)" : m.FontFace.c_str());
  out.Printf("  %-24s %d\n", "FontSize", m.FontSize);
  out.Printf("  %-24s %d x %d\n", "MainWidth x MainHeight", m.MainWidth, m.MainHeight);
  out.Printf("  %-24s %d x %d\n", "AboutWidth x AboutHeight", m.AboutWidth, m.AboutHeight);
  PrintPicture(out, "MainBitmap", m.MainBitmap);
  PrintPicture(out, "AboutBitmap", m.AboutBitmap);
  if (m.Cursor.Present())
    out.Printf("  %-24s %s: %s cursor, %zu bytes\n", "Cursor", MemberName(m.Cursor.path).c_str(),
               m.Cursor.animated ? "animated" : "static", m.Cursor.bytes.size());
  else
    out.Printf("  %-24s (none)\n", "Cursor");
  // The key table is walked once for each section, so the fields come out grouped by section and,
  // within one, in the table's order.
  for (const char* section : {"COLORS", "COORDINATES"}) {
    out.Printf("%s\n", section);
    for (const SkinKey& key : SkinKeys()) {
      if (std::strcmp(key.Section(), section) != 0) continue;
      // The kind says which of the key's member pointers applies to the model. A new kind of key
      // needs a case here, or its fields are silently left out of the listing.
      switch (key.kind) {
        case SkinKeyKind::Colour:
          PrintColour(out, key.name, m.*key.colour);
          break;
        case SkinKeyKind::Rectangle:
          PrintRect(out, key.name, m.*key.rectangle);
          break;
        case SkinKeyKind::Point:
          PrintPoint(out, key.name, m.*key.point);
          break;
      }
    }
  }
}

void RemoveFolder(FileSystem& files, const std::string& folder) {
  // The list is complete before the first deletion, so removing files does not disturb the walk.
  // The files go first because a folder normally has to be empty to be removed. Results are
  // ignored: a leftover does not change the verdict on the skin.
  for (const std::string& name : files.ListFiles(folder, "*")) files.RemoveFile(JoinPath(files, folder, name));
  files.RemoveFolder(folder);
}

}  // namespace

int RunSkin(const Arguments& arguments, Console& console) {
  Output& out = console.out;
  if (arguments.operands.size() != 1) {
    // The two texts cover the two ways the count can differ from one: no operand, or several.
    console.err.Print(arguments.operands.empty() ? "qvtool skin: no FILE.qvs given\n"
                                                 : "qvtool skin: one FILE.qvs at a time\n");
    return 2;
  }
  const std::string& archive = arguments.operands.front();

  NativeFileSystem files;
  // The program asks the system whether it takes a skin's cursor; so does the Windows qvtool.
  // Elsewhere only the structural check of the file can answer.
#ifdef _WIN32
  Win32CursorFiles systemCursors;
  CursorFiles* cursors = &systemCursors;
#else
  CursorFiles* cursors = nullptr;
#endif
  // A steady clock counts from an arbitrary start, so this is no date; it only makes the folder
  // name differ from one run to the next.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string folder = files.TempFolder() + "qvtool-skin-" + std::to_string(stamp) + files.Separator();
  std::vector<std::string> problems, warnings;

  ExtractReport extract;
  // A failure does not end the command. The report lists what was written before it, and the
  // members already extracted are still read below.
  const bool extracted = ExtractSkinArchive(files, archive, folder, &extract);
  out.Printf("archive %s\n", FromNative(archive).c_str());
  for (const std::string& name : extract.written) out.Printf("  member %s\n", name.c_str());
  // Findings are gathered rather than printed at once, so that they appear together after the
  // model, problems ahead of warnings.
  if (!extracted)
    problems.push_back(std::string("archive: ") + ZipCauseText(extract.zipCause) + " (ZipCause " +
                       std::to_string(extract.zipCause) + ")");
  if (!extract.refusedName.empty())
    problems.push_back("archive: member name \"" + extract.refusedName + "\" refused (" + extract.refusedReason +
                       "); extraction stopped there");
  if (!extract.fileError.empty()) problems.push_back("archive: " + extract.fileError);

  // Stays false when the archive holds no description, which leads to the fallback result at the
  // end.
  bool usable = false;
  std::vector<std::string> descriptions = SkinDescriptionsIn(files, folder);
  if (descriptions.empty()) {
    problems.push_back("no description (*.qvd) in the archive");
  } else {
    // Extra descriptions are only a warning: the first in the list is read and the others have no
    // effect on the result.
    if (descriptions.size() > 1)
      warnings.push_back(std::to_string(descriptions.size()) + " descriptions in the archive; the program reads \"" +
                         descriptions.front() + "\" only");
    const std::string description = JoinPath(files, folder, descriptions.front());
    out.Printf("description %s\n", descriptions.front().c_str());
    SkinDescription model;
    SkinReadReport report;
    // The reader's failures become problems, so a skin it accepts while reporting a failure still
    // ends with exit 1. The model is printed even when the reader refuses it, to show how far the
    // reading came.
    usable = ReadSkinDescription(files, folder, description, model, cursors, &report);
    for (const std::string& f : report.failures) problems.push_back(f);
    for (const std::string& w : report.warnings) warnings.push_back(w);
    PrintModel(out, model, ReadSkinManufacturer(files, description));
    // Areas and outline are examined only for a skin the reader accepted; for a refused one the
    // problems already decide the result.
    if (usable) {
      CheckInside(model, warnings);
      OutlineTrace trace;
      const auto outline = BuildWindowOutline(model, false, &trace);
      // Having no outline is a normal case and adds no problem: the window is then a plain
      // rectangle.
      if (!outline) {
        out.Printf("  %-24s none (rectangular window)\n", "outline");
      } else {
        out.Printf("  %-24s %zu points, %s\n", "outline", outline->size(),
                   trace.closed    ? "closed"
                   : trace.bounded ? "stopped at the point bound"
                                   : "ends in a dead end");
        // Only a warning, so a skin whose outline stays open can still end with exit 0.
        if (!trace.closed) warnings.push_back("the window outline does not come back to its start");
      }
      // The point 0,0 equals a default Point and counts as no region asked for, so it gives no
      // warning. Any other point without an outline does.
      if (model.RegionColor != Point{} && !outline)
        warnings.push_back("RegionColor lies outside the main picture (or the picture did not load): no outline");
    }
  }
  // Placed after both branches, so the folder goes whether or not a description was found. What is
  // printed below is already held in strings.
  RemoveFolder(files, folder);

  // Problems and warnings go to the error output, while the model and the result line go to the
  // standard output and can be redirected on their own.
  for (const std::string& p : problems) console.err.Printf("problem: %s\n", p.c_str());
  for (const std::string& w : warnings) console.err.Printf("warning: %s\n", w.c_str());
  // A damaged archive fails the check even where the program would read on with the members it
  // got out: the skin then shows whatever the damaged files hold.
  const bool ok = usable && problems.empty();
  // Three outcomes: usable without problems, usable with at least one problem, and not usable.
  // Warnings play no part in the choice.
  out.Printf("result: %s\n", ok       ? "the program uses this skin"
                             : usable ? "the program would read this skin, but the archive is damaged"
                                      : "the program falls back to the built-in skin");
  // The middle outcome, a readable skin from a damaged archive, also exits with 1.
  return ok ? 0 : 1;
}

}  // namespace qv::tool
