// The skin's geometry at a screen's DPI: every size, rectangle and point of the description
// scaled by s = DPI / 96 with one rounding rule, and the way back from a scaled pixel to the
// skin's own pixel that the hit tests and the picture scaling share.
#pragma once

#include "platform/Geometry.h"
#include "skin/SkinDescription.h"

namespace qv {

inline constexpr int kBaseDpi = 96;

// A scale as a ratio of whole numbers: the screen's DPI over the DPI a picture is drawn for
// (96 for a skin's own pictures, 192 for its @2x pictures). Below 1 it is taken as 1: a skin
// is never drawn smaller than its pictures.
struct Scale {
  int numerator = kBaseDpi;
  int denominator = kBaseDpi;

  static Scale ForDpi(int dpi) { return Scale{dpi < kBaseDpi ? kBaseDpi : dpi, kBaseDpi}; }
  bool Identity() const { return numerator == denominator; }
  bool Whole() const { return numerator % denominator == 0; }
};

// The one rounding rule: an edge (or a coordinate, or a length from 0) v goes to the nearest
// whole pixel of v * s, halves up. Since it is monotone, an edge shared by two rectangles stays
// shared, and pixel i of the picture covers [ScaleEdge(i), ScaleEdge(i + 1)).
int ScaleEdge(int v, Scale s);
Rect ScaleRect(const Rect& r, Scale s);
Point ScalePoint(Point p, Scale s);

// The skin pixel whose scaled span holds the scaled coordinate x: the largest i with
// ScaleEdge(i) <= x. x lies in ScaleRect(r) exactly when SourcePixel(x) lies in r.
int SourcePixel(int x, Scale s);

// Scales the model's sizes (window, about window, font), rectangles and points in place; the
// arrow images are formed again from the scaled points and arrow rectangles, so that their
// sizes stay those of the arrows. The pictures are left alone (skin/SkinScaling.h).
void ScaleSkinGeometry(SkinDescription& skin, Scale s);

}  // namespace qv
