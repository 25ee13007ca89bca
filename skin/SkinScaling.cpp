// ScalePixels, PictureOfPixels and ScaleSkin.
#include "skin/SkinScaling.h"

#include <algorithm>
#include <cmath>

#include "skin/BmpDecoder.h"
#include "skin/WindowOutline.h"

namespace qv {
namespace {

// One colour byte of a 0x00BBGGRR value: shift 0 is red, 8 green, 16 blue.
int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

void PutU32(std::string& s, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An all-zero buffer without row padding: the stride counts pixels, not bytes. The product is
// formed in size_t so that it does not overflow int.
PixelBuffer Blank(int width, int height) {
  PixelBuffer out;
  out.width = width;
  out.height = height;
  out.stride = width;
  out.pixels.assign(static_cast<size_t>(width) * height, 0);
  return out;
}

// Bilinear weights of the source pixels around the centre of a scaled pixel on one axis.
struct Taps {
  int at[2];
  double weight[2];
};

// Maps the centre of scaled pixel x back to the source. At 144/96, x = 1 gives 1.5 * 96 / 144 -
// 0.5 = 0.5, so pixels 0 and 1 weigh a half each. At x = 0 the centre is about -0.17, and clamping
// makes both taps pixel 0. The two weights add up to 1.
Taps TapsFor(int x, Scale s, int size) {
  const double centre = (x + 0.5) * s.denominator / s.numerator - 0.5;
  const int low = static_cast<int>(std::floor(centre));
  const double f = centre - low;
  return Taps{{std::clamp(low, 0, size - 1), std::clamp(low + 1, 0, size - 1)}, {1.0 - f, f}};
}

// Blends up to four source pixels, leaving out those of the key colour so that it does not bleed
// into the picture's edge. Dividing by the weight actually used keeps the brightness when some are
// left out; with none left the nearest pixel stands in.
std::uint32_t Filtered(const PixelBuffer& src, const Taps& tx, const Taps& ty, std::uint32_t nearest,
                       std::optional<std::uint32_t> key) {
  double sum[3] = {0, 0, 0};
  double total = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const double w = tx.weight[i] * ty.weight[j];
      const std::uint32_t c = src.At(tx.at[i], ty.at[j]);
      if (w <= 0 || (key && c == *key)) continue;
      for (int k = 0; k < 3; ++k) sum[k] += w * Channel(c, 8 * k);
      total += w;
    }
  if (total <= 0) return nearest;
  std::uint32_t out = 0;
  for (int k = 0; k < 3; ++k)
    out |= static_cast<std::uint32_t>(std::clamp(static_cast<int>(sum[k] / total + 0.5), 0, 255)) << (8 * k);
  // A blend that happens to hit the key colour would add a pixel to the outline.
  if (key && out == *key) out ^= 1;
  return out;
}

}  // namespace

// Key pixels are copied, never blended, so the area of the outline colour keeps a hard edge that
// follows SourcePixel, the same mapping as the geometry. A whole-number scale copies every pixel,
// which turns each into an even block.
PixelBuffer ScalePixels(const PixelBuffer& source, Scale s, std::optional<std::uint32_t> key) {
  if (source.Empty()) return source;
  PixelBuffer out = Blank(ScaleEdge(source.width, s), ScaleEdge(source.height, s));
  std::vector<int> nearestX(out.width);
  std::vector<Taps> tapsX(out.width);
  for (int x = 0; x < out.width; ++x) {
    nearestX[x] = std::clamp(SourcePixel(x, s), 0, source.width - 1);
    tapsX[x] = TapsFor(x, s, source.width);
  }
  for (int y = 0; y < out.height; ++y) {
    const int nearestY = std::clamp(SourcePixel(y, s), 0, source.height - 1);
    const Taps tapsY = TapsFor(y, s, source.height);
    std::uint32_t* row = &out.pixels[static_cast<size_t>(y) * out.stride];
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t nearest = source.At(nearestX[x], nearestY);
      row[x] = s.Whole() || (key && nearest == *key) ? nearest : Filtered(source, tapsX[x], tapsY, nearest, key);
    }
  }
  return out;
}

// Builds a 24-bit DIB: a 40-byte header and rows stored from the bottom up, each padded to a
// multiple of 4 bytes. A width of 5 needs 15 bytes and takes 16. The unpadded pixels are kept
// beside it as image.
Picture PictureOfPixels(PixelBuffer pixels, std::string source) {
  Picture picture;
  const int rowBytes = (pixels.width * 3 + 3) & ~3;
  picture.bitmapInfo.assign(40, '\0');
  PutU32(picture.bitmapInfo, 0, 40);
  PutU32(picture.bitmapInfo, 4, static_cast<std::uint32_t>(pixels.width));
  PutU32(picture.bitmapInfo, 8, static_cast<std::uint32_t>(pixels.height));  // bottom-up
  picture.bitmapInfo[12] = 1;                                                // planes
  picture.bitmapInfo[14] = 24;                                               // bits per pixel
  PutU32(picture.bitmapInfo, 20, static_cast<std::uint32_t>(rowBytes) * pixels.height);
  picture.bits.assign(static_cast<size_t>(rowBytes) * pixels.height, '\0');
  for (int y = 0; y < pixels.height; ++y) {
    char* row = &picture.bits[static_cast<size_t>(pixels.height - 1 - y) * rowBytes];
    for (int x = 0; x < pixels.width; ++x) {
      const std::uint32_t c = pixels.At(x, y);
      row[3 * x] = static_cast<char>(Channel(c, 16));  // blue, green, red
      row[3 * x + 1] = static_cast<char>(Channel(c, 8));
      row[3 * x + 2] = static_cast<char>(Channel(c, 0));
    }
  }
  picture.bitsPerPixel = 24;
  picture.image = std::move(pixels);
  picture.source = std::move(source);
  return picture;
}

// A picture loaded with its bitmap data alone has an empty image; its pixels are then decoded from
// the header and bits joined into one packed DIB. An undecodable one gives an empty buffer.
PixelBuffer PixelsOf(const Picture& picture) {
  if (!picture.image.Empty() || !picture.Loaded()) return picture.image;
  Picture decoded;
  if (!DecodePackedDib(picture.bitmapInfo + picture.bits, decoded)) return PixelBuffer{};
  return std::move(decoded.image);
}

// Expects a freshly loaded model: sizes and points are scaled in place, so a second call would
// scale them again. Pictures and outline come first and the geometry last, because RegionColor
// must still point at a pixel of the unscaled picture.
void ScaleSkin(SkinDescription& skin, int dpi) {
  skin.ScaledOutline.reset();
  const Scale s = Scale::ForDpi(dpi);
  if (s.Identity()) {
    skin.MainBitmap2x = Picture{};
    skin.AboutBitmap2x = Picture{};
    return;
  }
  // Taken before the picture is replaced: the key colour, the outline and the size check of the
  // larger picture all need the skin's own pixels.
  const PixelBuffer main = PixelsOf(skin.MainBitmap);
  std::optional<std::uint32_t> key;
  if (skin.RegionColor != Point{} && main.Contains(skin.RegionColor.x, skin.RegionColor.y)) {
    key = main.At(skin.RegionColor.x, skin.RegionColor.y);
    // A scratch model with just the two members set here, so the outline is traced at the skin's
    // own size and scaled afterwards.
    SkinDescription own;
    own.MainBitmap.image = main;
    own.RegionColor = skin.RegionColor;
    if (std::optional<std::vector<Point>> outline = BuildWindowOutline(own, false))
      skin.ScaledOutline = ScaleOutline(*outline, main.width, main.height, s);
  }

  // A @2x picture is used only when it is exactly twice the picture it stands for, so that the
  // geometry of the description fits it.
  auto scaled = [&](Picture& picture, const Picture& doubled, const PixelBuffer& own, std::optional<std::uint32_t> k) {
    if (!picture.Loaded()) return;
    PixelBuffer big = dpi >= kDoubleDpiFrom && doubled.Loaded() ? PixelsOf(doubled) : PixelBuffer{};
    const bool useDouble = !big.Empty() && big.width == 2 * own.width && big.height == 2 * own.height;
    // The larger picture is drawn for 192 DPI, hence the other denominator; both ways give the
    // same size. At 168 DPI a width of 101 scales by 168/96 to 177, and its double, 202, by
    // 168/192 to 177 too.
    PixelBuffer out = useDouble ? ScalePixels(big, Scale{s.numerator, 2 * kBaseDpi}, k) : ScalePixels(own, s, k);
    if (out.Empty()) return;
    picture = PictureOfPixels(std::move(out), useDouble ? doubled.source : picture.source);
  };
  scaled(skin.MainBitmap, skin.MainBitmap2x, main, key);
  // No key here: the outline colour belongs to the main picture, so the about picture is blended
  // throughout.
  scaled(skin.AboutBitmap, skin.AboutBitmap2x, PixelsOf(skin.AboutBitmap), std::nullopt);
  skin.MainBitmap2x = Picture{};
  skin.AboutBitmap2x = Picture{};
  ScaleSkinGeometry(skin, s);
}

}  // namespace qv
