// The settings pages' layout for a language file's longer texts: labels and check boxes widened
// to their texts, and the size a page's controls then need.
#pragma once

#include <windows.h>

#include <vector>

namespace qv {

// A child's place in its parent's client coordinates, and a child moved to such a place.
RECT ChildRect(HWND parent, HWND child);
void MoveChild(HWND child, const RECT& r);

// Every label and check box of a page made as wide as its text in its font, in the order of
// the page: what stands to its right on its row moves along, and a right-aligned label takes
// room on its left first. Returns the size the page's controls need, with a margin right and
// below (pixels).
SIZE FitPage(HWND page, HDC dc, int margin);

// The dialog's buttons of that row, left to right, each made as wide as its text with a margin
// on both sides; a wider one keeps its right edge and pushes those on its left further left.
// Returns how far the leftmost then reaches left of limit (0 when it does not): the dialog must
// grow by that much.
int FitButtons(HWND dialog, HDC dc, const std::vector<int>& ids, int margin, int limit);

}  // namespace qv
