// The about window's face without the platform: its texts, where it sits, how the credits and
// the two link lines are laid out in the skin's text area, and the hidden evening picture.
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

// String resources of the about window's texts: without and with a language file in use.
struct AboutTexts {
  std::string credits;
  std::string webLabel;
  std::string mailLabel;
  std::string webTarget;
  std::string mailTarget;
};
AboutTexts LoadAboutTexts(const StringSource& strings, bool languageInUse);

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
  Rect web;                         // the web link line, directly below the credits
  Rect mail;                        // the mail link line, directly below the web line
  PlacedText webLabel;
  PlacedText mailLabel;
};

// Width in pixels of a text in the skin font.
using TextWidthFn = std::function<int(std::string_view)>;

// Lays the credits out as the system's centred multi-line text output does: lines end at CR LF,
// a lone CR or a lone LF (a break at the very end starts no further line), each line centred
// between the area's left and right, no word wrapping; the credits are characterHeight per
// line. The link lines are lineHeight high (character height plus external leading), as wide
// as the area, with their labels centred on their top.
AboutLayout LayOutAbout(const AboutTexts& texts, const Rect& textArea, const TextWidthFn& width, int characterHeight,
                        int lineHeight);

// The credits split into lines as above.
std::vector<std::string> CreditLines(std::string_view credits);

}  // namespace qv
