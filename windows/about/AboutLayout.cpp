// The about window's texts and layout.
#include "windows/about/AboutLayout.h"

#include <algorithm>

#include "platform/StringSource.h"
#include "resources/StringIds.h"
#include "skin/SkinDescription.h"

namespace qv {
namespace {

// String resources: {without a language file, with one}.
constexpr int kCreditsId[2] = {kStringAboutCredits, kStringEnglishAboutCredits};
constexpr int kHelpLabelId[2] = {kStringWebLabel, kStringEnglishWebLabel};

// Centred as the system centres a line: (left + right - width) / 2.
PlacedText Centred(std::string text, const Rect& in, int top, const Rect& clip, const TextWidthFn& width) {
  // The width must be measured before the text is moved away below. In an area from 10 to 210 a
  // text 50 wide starts at (220 - 50) / 2 = 85; one 300 wide starts at -40, left of the area, and
  // relies on the clip rectangle.
  int x = (in.left + in.right - width(text)) / 2;
  return PlacedText{Point{x, top}, std::move(text), clip};
}

}  // namespace

AboutTexts LoadAboutTexts(const StringSource& strings, bool languageInUse, const std::string& version) {
  const int k = languageInUse ? 1 : 0;
  AboutTexts texts;
  texts.credits = strings.Load(kCreditsId[k]);
  // Only the first "%s" is replaced, as plain text and not through printf, so other percent signs
  // survive. Credits without the mark stay unchanged.
  if (size_t at = texts.credits.find("%s"); at != std::string::npos) texts.credits.replace(at, 2, version);
  texts.helpLabel = strings.Load(kHelpLabelId[k]);
  return texts;
}

Rect AboutWindowRect(const SkinDescription& skin) {
  const Point at = skin.AboutWindowPoint;
  return Rect{at.x, at.y, at.x + skin.AboutWidth, at.y + skin.AboutHeight};
}

bool ShowsHiddenPicture(const std::string& typedWord, bool builtInSkinInUse) {
  // The word must match exactly, including case, and the built-in skin must be in use.
  return builtInSkinInUse && typedWord == kHiddenPictureWord;
}

HiddenPicturePlacement PlaceHiddenPicture(int pictureWidth, int pictureHeight) {
  HiddenPicturePlacement placement;
  placement.block = Rect{40, 50, 40 + 160, 50 + 170};
  // The picture is cut to the fixed 160 x 170 block, and a negative size counts as zero. A picture
  // of 200 x 100 gives the rectangle 40,50,200,150.
  const int w = std::clamp(pictureWidth, 0, 160);
  const int h = std::clamp(pictureHeight, 0, 170);
  placement.picture = Rect{40, 50, 40 + w, 50 + h};
  return placement;
}

std::vector<std::string> CreditLines(std::string_view credits) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < credits.size()) {
    const char c = credits[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(credits.substr(start, i - start));
    // CR LF counts as one line end, a lone CR or LF as one each. Thus "a\r\n\r\nb" gives three
    // lines, the middle one empty.
    i += (c == '\r' && i + 1 < credits.size() && credits[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Adds a last line that has no line end; credits that finish with one get no extra empty line.
  if (start < credits.size()) lines.emplace_back(credits.substr(start));
  return lines;
}

AboutLayout LayOutAbout(const AboutTexts& texts, const Rect& textArea, const TextWidthFn& width, int characterHeight,
                        int lineHeight) {
  AboutLayout layout;
  int y = textArea.top;
  for (std::string& line : CreditLines(texts.credits)) {
    layout.credits.push_back(Centred(std::move(line), textArea, y, textArea, width));
    // Empty lines advance too, so blank lines in the credits keep their space. Three lines at a
    // characterHeight of 13 make a creditsHeight of 39.
    y += characterHeight;
  }
  layout.creditsHeight = y - textArea.top;
  // The link line follows the whole credits, even where those run past the area's bottom.
  layout.help = Rect{textArea.left, y, textArea.right, y + lineHeight};
  // The label is clipped to its own row rather than to textArea, so it stays visible below the
  // area's bottom.
  layout.helpLabel = Centred(texts.helpLabel, layout.help, layout.help.top, layout.help, width);
  return layout;
}

}  // namespace qv
