// The about window's face without the platform: its texts, where it sits, how the credits and
// the link line are laid out in the skin's text area, and the hidden evening picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"

namespace qv {

class StringSource;
struct SkinDescription;

// The about window's texts, from string resources: without and with a language file in use. The
// credits name the program's version where their "%s" stands. The link opens the help page.
struct AboutTexts {
  std::string credits;
  std::string helpLabel;
};
AboutTexts LoadAboutTexts(const StringSource& strings, bool languageInUse, const std::string& version);

// The about window in the main window's client area: at AboutWindowPoint, AboutWidth wide and
// AboutHeight high.
Rect AboutWindowRect(const SkinDescription& skin);

// The typed word that swaps the texts for the evening picture, with the built-in skin only.
inline constexpr std::string_view kHiddenPictureWord = "VORNELL";
bool ShowsHiddenPicture(const std::string& typedWord, bool builtInSkinInUse);

// The evening picture's place: a block of 160 x 170 pixels at (40, 50) of the window is copied
// from the picture's top-left corner. The picture is smaller than the block; picture is the
// part of block that it covers, the rest of block is filled by the window.
struct HiddenPicturePlacement {
  Rect block;
  Rect picture;
};
HiddenPicturePlacement PlaceHiddenPicture(int pictureWidth, int pictureHeight);

// One line of text at its top-left corner, drawn clipped to clip.
struct PlacedText {
  Point at;
  std::string text;
  Rect clip;
};

struct AboutLayout {
  std::vector<PlacedText> credits;  // one per line, centred, clipped to the text area
  int creditsHeight = 0;            // the full height of the credits, past the area if need be
  Rect help;                        // the link line, directly below the credits
  PlacedText helpLabel;
};

// Width in pixels of a text in the skin font.
using TextWidthFn = std::function<int(std::string_view)>;

// Lays the credits out as the system's centred multi-line text output does: lines end at CR LF,
// a lone CR or a lone LF (a break at the very end starts no further line), each line centred
// between the area's left and right, no word wrapping; the credits are characterHeight per
// line. The link line is lineHeight high (character height plus external leading), as wide as
// the area, with its label centred on its top.
AboutLayout LayOutAbout(const AboutTexts& texts, const Rect& textArea, const TextWidthFn& width, int characterHeight,
                        int lineHeight);

// The credits split into lines as above.
std::vector<std::string> CreditLines(std::string_view credits);

}  // namespace qv
