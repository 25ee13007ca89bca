// qvtool skin: extracts a skin archive into a temporary folder, reads it as the program would,
// prints every field of the model and every problem the program would meet, and tells whether
// the program would use the skin (exit 0) or fall back to the built-in one (exit 1).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "text/Cp1251.h"
#include "skin/SkinArchive.h"
#include "skin/SkinReader.h"
#include "skin/WindowOutline.h"
#include "skin/ZipException.h"
#include "tools/qvtool/Commands.h"

#include "tools/qvtool/NativeFileSystem.h"

namespace qv::tool {
namespace {

bool utf8Output = false;

// Pictures and the cursor are named as the archive names them, not by the temporary folder.
std::string MemberName(const std::string& path) {
  const std::size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

std::string Text(const std::string& s) { return utf8Output ? Cp1251ToUtf8(s) : s; }

void PrintColour(const char* name, std::uint32_t c) {
  std::printf("  %-24s %u,%u,%u (0x%06X)\n", name, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c);
}
void PrintRect(const char* name, const Rect& r) {
  std::printf("  %-24s %d,%d,%d,%d (%d x %d)\n", name, r.left, r.top, r.right, r.bottom, r.Width(), r.Height());
}
void PrintPoint(const char* name, const Point& p) { std::printf("  %-24s %d,%d\n", name, p.x, p.y); }

void PrintPicture(const char* name, const Picture& p) {
  if (!p.Loaded()) {
    std::printf("  %-24s (not loaded)\n", name);
    return;
  }
  std::printf("  %-24s %s: %d x %d, %d bits per pixel, %d colours in the table\n", name, Text(MemberName(p.source)).c_str(),
              p.image.width, p.image.height, p.bitsPerPixel, p.colourCount);
}

// Areas the program copies from the main picture must lie inside it; a block outside shows
// garbage or nothing. Reported as warnings: the program does not check them.
void CheckInside(const SkinDescription& m, std::vector<std::string>& warnings) {
  if (!m.MainBitmap.Loaded()) return;
  const Rect face{0, 0, m.MainBitmap.image.width, m.MainBitmap.image.height};
  auto inside = [&](const char* name, const Rect& r) {
    if (r.left < 0 || r.top < 0 || r.right > face.right || r.bottom > face.bottom)
      warnings.push_back(std::string(name) + " lies outside the main picture");
  };
  auto block = [&](const char* name, Point p, const Rect& size) {
    inside(name, Rect{p.x, p.y, p.x + size.Width(), p.y + size.Height()});
  };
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
  block("ArrowUpMaskPoint", m.ArrowUpMaskPoint, m.ArrowUpImage);
  block("ArrowDownMaskPoint", m.ArrowDownMaskPoint, m.ArrowDownImage);
  inside("CheckRectangle", m.CheckRectangle);
  inside("UncheckRectangle", m.UncheckRectangle);
  block("CheckMaskPoint", m.CheckMaskPoint, m.CheckRectangle);
  block("UncheckMaskPoint", m.UncheckMaskPoint, m.UncheckRectangle);
  if (m.MainWidth > face.right || m.MainHeight > face.bottom)
    warnings.push_back("the main window is larger than the main picture");
}

void PrintModel(const SkinDescription& m, const std::string& manufacturer) {
  std::printf("COMMON\n");
  std::printf("  %-24s %s\n", "Manufacturer", Text(manufacturer).c_str());
  std::printf("  %-24s %s\n", "FontFace", m.FontFace.empty() ? "(empty: Arial)" : Text(m.FontFace).c_str());
  std::printf("  %-24s %d\n", "FontSize", m.FontSize);
  std::printf("  %-24s %d x %d\n", "MainWidth x MainHeight", m.MainWidth, m.MainHeight);
  std::printf("  %-24s %d x %d\n", "AboutWidth x AboutHeight", m.AboutWidth, m.AboutHeight);
  PrintPicture("MainBitmap", m.MainBitmap);
  PrintPicture("AboutBitmap", m.AboutBitmap);
  if (m.Cursor.Present())
    std::printf("  %-24s %s: %s cursor, %zu bytes\n", "Cursor", Text(MemberName(m.Cursor.path)).c_str(),
                m.Cursor.animated ? "animated" : "static", m.Cursor.bytes.size());
  else
    std::printf("  %-24s (none)\n", "Cursor");
  std::printf("COLORS\n");
  PrintColour("MainTextColor", m.MainTextColor);
  PrintColour("TodayTextColor", m.TodayTextColor);
  PrintColour("StatusTextColor", m.StatusTextColor);
  PrintColour("ScrollTextColor", m.ScrollTextColor);
  PrintColour("LinkColor", m.LinkColor);
  PrintColour("OverColor", m.OverColor);
  std::printf("COORDINATES\n");
  PrintRect("HeaderRectangle", m.HeaderRectangle);
  PrintRect("ExitRectangle", m.ExitRectangle);
  PrintPoint("ExitPressedPoint", m.ExitPressedPoint);
  PrintPoint("ExitFocusPoint", m.ExitFocusPoint);
  PrintRect("HideRectangle", m.HideRectangle);
  PrintPoint("HidePressedPoint", m.HidePressedPoint);
  PrintPoint("HideFocusPoint", m.HideFocusPoint);
  PrintRect("AboutRectangle", m.AboutRectangle);
  PrintPoint("AboutPressedPoint", m.AboutPressedPoint);
  PrintPoint("AboutFocusPoint", m.AboutFocusPoint);
  PrintRect("MenuRectangle", m.MenuRectangle);
  PrintPoint("MenuPressedPoint", m.MenuPressedPoint);
  PrintPoint("MenuFocusPoint", m.MenuFocusPoint);
  PrintPoint("ArrowUpPoint", m.ArrowUpPoint);
  PrintPoint("ArrowUpMaskPoint", m.ArrowUpMaskPoint);
  PrintRect("DatesArrowUpRectangle", m.DatesArrowUpRectangle);
  PrintRect("EventsArrowUpRectangle", m.EventsArrowUpRectangle);
  PrintRect("ArrowUpImage", m.ArrowUpImage);
  PrintPoint("ArrowDownPoint", m.ArrowDownPoint);
  PrintPoint("ArrowDownMaskPoint", m.ArrowDownMaskPoint);
  PrintRect("DatesArrowDownRectangle", m.DatesArrowDownRectangle);
  PrintRect("EventsArrowDownRectangle", m.EventsArrowDownRectangle);
  PrintRect("ArrowDownImage", m.ArrowDownImage);
  PrintRect("DatesRectangle", m.DatesRectangle);
  PrintRect("EventsRectangle", m.EventsRectangle);
  PrintRect("StatusTimeRectangle", m.StatusTimeRectangle);
  PrintRect("StatusDayRectangle", m.StatusDayRectangle);
  PrintRect("StatusDateRectangle", m.StatusDateRectangle);
  PrintRect("ScrollRectangle", m.ScrollRectangle);
  PrintRect("AutoExitRectangle", m.AutoExitRectangle);
  PrintPoint("AboutWindowPoint", m.AboutWindowPoint);
  PrintRect("AboutTextRectangle", m.AboutTextRectangle);
  PrintRect("CheckRectangle", m.CheckRectangle);
  PrintPoint("CheckMaskPoint", m.CheckMaskPoint);
  PrintRect("UncheckRectangle", m.UncheckRectangle);
  PrintPoint("UncheckMaskPoint", m.UncheckMaskPoint);
  PrintPoint("RegionColor", m.RegionColor);
}

void RemoveFolder(FileSystem& files, const std::string& folder) {
  for (const std::string& name : files.ListFiles(folder, "*")) files.RemoveFile(JoinPath(files, folder, name));
  files.RemoveFolder(folder);
}

}  // namespace

int RunSkin(int argc, char** argv) {
  std::string archive;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--utf8") == 0)
      utf8Output = true;
    else if (archive.empty() && argv[i][0] != '-')
      archive = argv[i];
    else {
      std::fprintf(stderr, "qvtool skin: unexpected argument '%s'\nusage: qvtool skin [--utf8] FILE.qvs\n", argv[i]);
      return 2;
    }
  }
  if (archive.empty()) {
    std::fprintf(stderr, "usage: qvtool skin [--utf8] FILE.qvs\n");
    return 2;
  }

  NativeFileSystem files;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string folder = files.TempFolder() + "qvtool-skin-" + std::to_string(stamp) + files.Separator();
  std::vector<std::string> problems, warnings;

  ExtractReport extract;
  const bool extracted = ExtractSkinArchive(files, archive, folder, &extract);
  std::printf("archive %s\n", Text(archive).c_str());
  for (const std::string& name : extract.written) std::printf("  member %s\n", Text(name).c_str());
  if (!extracted)
    problems.push_back(std::string("archive: ") + ZipCauseText(extract.zipCause) + " (ZipCause " +
                       std::to_string(extract.zipCause) + ")");
  if (!extract.refusedName.empty())
    problems.push_back("archive: member name \"" + Text(extract.refusedName) + "\" refused (" + extract.refusedReason +
                       "); extraction stopped there");
  if (!extract.fileError.empty()) problems.push_back("archive: " + Text(extract.fileError));

  bool usable = false;
  std::vector<std::string> descriptions = files.ListFiles(folder, "*.qvd");
  if (descriptions.empty()) {
    problems.push_back("no description (*.qvd) in the archive");
  } else {
    const std::string description = JoinPath(files, folder, descriptions.front());
    std::printf("description %s\n", Text(descriptions.front()).c_str());
    SkinDescription model;
    SkinReadReport report;
    usable = ReadSkinDescription(files, folder, description, model, &report);
    for (const std::string& f : report.failures) problems.push_back(Text(f));
    for (const std::string& w : report.warnings) warnings.push_back(Text(w));
    PrintModel(model, ReadSkinManufacturer(files, description));
    if (usable) {
      CheckInside(model, warnings);
      OutlineTrace trace;
      const auto outline = BuildWindowOutline(model, false, &trace);
      if (!outline) {
        std::printf("  %-24s none (rectangular window)\n", "outline");
      } else {
        std::printf("  %-24s %zu points, %s\n", "outline", outline->size(),
                    trace.closed ? "closed" : trace.bounded ? "stopped at the point bound" : "ends in a dead end");
        if (!trace.closed) warnings.push_back("the window outline does not come back to its start");
      }
      if (model.RegionColor != Point{} && !outline)
        warnings.push_back("RegionColor lies outside the main picture (or the picture did not load): no outline");
    }
  }
  RemoveFolder(files, folder);

  for (const std::string& p : problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
  for (const std::string& w : warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
  // A damaged archive fails the check even where the program would read on with the members it
  // got out: the skin then shows whatever the damaged files hold.
  const bool ok = usable && problems.empty();
  std::printf("result: %s\n", ok ? "the program uses this skin"
                                 : usable ? "the program would read this skin, but the archive is damaged"
                                          : "the program falls back to the built-in skin");
  return ok ? 0 : 1;
}

}  // namespace qv::tool
