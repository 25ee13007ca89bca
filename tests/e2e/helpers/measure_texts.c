/* Measures the text of every static, button, check box and group box inside a window against
   its control, in the font the dialog manager makes for "MS Sans Serif" 8 points (the font of
   every template of the program): one line per control, "fits" or "CUT", with the size the text
   needs and the size the control has. Usage: measure_texts TITLE [--nested]; --nested leaves
   out the window's direct children (the file dialog's own controls around a child panel).
   measure_texts --about EXE FACE HEIGHT WIDTH measures the about window's texts instead, both
   sets (without and with a language file) from the program's string table, in the skin font
   as the program makes it (bold, that face, character height HEIGHT), against the width of the
   skin's about text area: each credits line, and the two link labels.
   measure_texts TITLE --pages CAPTION... also checks the settings dialog's layout: each page
   (a child dialog of the window) lies in the body of its tab strip as the strip draws those
   captions, below all their rows, and each control of a page lies inside the page; a page or
   control that does not is a "CUT" line too. */
#include <windows.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND top;
static int nested;
static HDC dc;
static int measured, cut;

/* A dialog made from a template with that font: the dialog manager's own font, so the
   measure is made with the font the program's dialogs use. */
static HFONT DialogFont(void) {
  static WORD buffer[64];
  DLGTEMPLATE* t = (DLGTEMPLATE*)buffer;
  WORD* p;
  const char* face = "MS Sans Serif";
  HWND dialog;
  memset(buffer, 0, sizeof buffer);
  t->style = DS_SETFONT | WS_POPUP;
  t->cx = 10;
  t->cy = 10;
  p = (WORD*)(t + 1);
  *p++ = 0; /* no menu */
  *p++ = 0; /* the dialog class */
  *p++ = 0; /* no title */
  *p++ = 8; /* points */
  while (*face) *p++ = (WORD)*face++;
  *p++ = 0;
  dialog = CreateDialogIndirectParamA(GetModuleHandleA(NULL), t, NULL, NULL, 0);
  return dialog ? (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0) : NULL;
}

static void Report(HWND control, const char* cls, const char* text, int needW, int needH, int haveW, int haveH) {
  const int fits = needW <= haveW && needH <= haveH;
  ++measured;
  if (!fits) ++cut;
  printf("%s\t%d\t%s\t%dx%d\t%dx%d\t%s\n", fits ? "fits" : "CUT", GetDlgCtrlID(control), cls, needW, needH, haveW,
         haveH, text);
}

static BOOL CALLBACK Measure(HWND control, LPARAM unused) {
  char cls[64], text[512];
  RECT client, need = {0, 0, 0, 0};
  LONG style = GetWindowLongA(control, GWL_STYLE);
  (void)unused;
  if (nested && GetParent(control) == top) return TRUE;
  GetClassNameA(control, cls, sizeof cls);
  if (!GetWindowTextA(control, text, sizeof text) || !text[0]) return TRUE;
  GetClientRect(control, &client);
  if (!lstrcmpiA(cls, "Static")) {
    const LONG type = style & SS_TYPEMASK;
    UINT flags = DT_CALCRECT | DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) flags |= DT_WORDBREAK;
    else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) flags |= DT_SINGLELINE;
    else return TRUE; /* pictures and frames */
    need.right = client.right;
    DrawTextA(dc, text, -1, &need, flags);
    Report(control, "static", text, need.right, need.bottom, client.right, client.bottom);
  } else if (!lstrcmpiA(cls, "Button")) {
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW || (style & (BS_ICON | BS_BITMAP))) return TRUE;
    DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      /* the frame and the focus rectangle on each side */
      Report(control, "button", text, need.right + 8, need.bottom + 4, client.right, client.bottom);
    } else if (type == BS_GROUPBOX) {
      /* the caption starts some pixels in from the frame's corner */
      Report(control, "group", text, need.right + 10, need.bottom, client.right, client.bottom);
    } else {
      /* check boxes and radio buttons: the box (12 pixels and its edge) and a gap of 4 */
      Report(control, "check", text, need.right + 13 + 4 + 1, need.bottom, client.right, client.bottom);
    }
  }
  return TRUE;
}

/* The about window's string resources: credits and the help link's label; without and with a
   language file in use. The credits' "%s" is the program's version: measured as a wide one. */
static const int kAboutStrings[2][2] = {{13, 11}, {24, 16}};
static const char kWideVersion[] = "88.88.88";

static void MeasureLine(const char* text, int length, int width) {
  char line[512];
  SIZE size = {0, 0};
  if (length <= 0) return;
  if (length >= (int)sizeof line) length = sizeof line - 1;
  memcpy(line, text, length);
  line[length] = 0;
  GetTextExtentPoint32A(dc, line, length, &size);
  ++measured;
  if (size.cx > width) ++cut;
  printf("%s\tabout\t%dx%d\t%dx%d\t%s\n", size.cx <= width ? "fits" : "CUT", (int)size.cx, (int)size.cy, width,
         (int)size.cy, line);
}

static int MeasureAbout(char** argv) {
  HMODULE program = LoadLibraryExA(argv[2], NULL, LOAD_LIBRARY_AS_DATAFILE);
  const int height = atoi(argv[4]), width = atoi(argv[5]);
  int set, k;
  if (!program) return 4;
  dc = CreateCompatibleDC(NULL);
  SelectObject(dc, CreateFontA(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN | VARIABLE_PITCH, argv[3]));
  for (set = 0; set < 2; ++set) {
    for (k = 0; k < 2; ++k) {
      char loaded[1024], text[1100];
      const char* line = text;
      const char* version;
      int length = LoadStringA(program, kAboutStrings[set][k], loaded, sizeof loaded);
      const char* end;
      if (length < 0) length = 0;
      loaded[length] = 0;
      version = strstr(loaded, "%s");
      if (version) {
        snprintf(text, sizeof text, "%.*s%s%s", (int)(version - loaded), loaded, kWideVersion, version + 2);
      } else {
        snprintf(text, sizeof text, "%s", loaded);
      }
      end = text + strlen(text);
      /* Lines end at CR LF, a lone CR or a lone LF, as the credits are laid out. */
      while (line < end) {
        const char* stop = line;
        while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
        MeasureLine(line, (int)(stop - line), width);
        if (stop < end && *stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
        line = stop + 1;
      }
    }
  }
  printf("measured %d, cut %d\n", measured, cut);
  return 0;
}

static BOOL Inside(const RECT* inner, const RECT* outer) {
  return inner->left >= outer->left && inner->top >= outer->top && inner->right <= outer->right &&
         inner->bottom <= outer->bottom;
}

/* The body of the window's tab strip in screen coordinates, from a strip of this process made
   alike: its style, its size, the dialog font and the captions. */
static BOOL TabBody(HWND tabs, HFONT font, int count, char** captions, RECT* body) {
  RECT place;
  HWND host, copy;
  int i;
  GetWindowRect(tabs, &place);
  InitCommonControls();
  host = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  copy = CreateWindowExA(0, WC_TABCONTROLA, "", GetWindowLongA(tabs, GWL_STYLE) & ~WS_VISIBLE, 0, 0,
                         place.right - place.left, place.bottom - place.top, host, NULL, NULL, NULL);
  if (!copy) return FALSE;
  SendMessageA(copy, WM_SETFONT, (WPARAM)font, FALSE);
  for (i = 0; i < count; ++i) {
    TCITEMA item;
    memset(&item, 0, sizeof item);
    item.mask = TCIF_TEXT;
    item.pszText = captions[i];
    SendMessageA(copy, TCM_INSERTITEMA, i, (LPARAM)&item);
  }
  GetClientRect(copy, body);
  SendMessageA(copy, TCM_ADJUSTRECT, FALSE, (LPARAM)body);
  printf("tab rows %d\n", (int)SendMessageA(copy, TCM_GETROWCOUNT, 0, 0));
  DestroyWindow(host);
  {
    POINT origin = {0, 0};
    ClientToScreen(tabs, &origin);
    OffsetRect(body, origin.x, origin.y);
  }
  return TRUE;
}

static HWND pageList[32];
static int pageCount;

static BOOL CALLBACK CollectPage(HWND window, LPARAM unused) {
  char cls[16];
  (void)unused;
  GetClassNameA(window, cls, sizeof cls);
  if (!strcmp(cls, "#32770") && pageCount < 32) pageList[pageCount++] = window;
  return TRUE;
}

static void CheckPages(HFONT font, int count, char** captions) {
  HWND tabs = FindWindowExA(top, NULL, WC_TABCONTROLA, NULL), page, control;
  RECT body, r, inner;
  int k;
  if (!tabs || !TabBody(tabs, font, count, captions, &body)) {
    printf("CUT\tno tab strip\n");
    ++cut;
    return;
  }
  /* The pages wherever they are below the window: child dialogs. */
  EnumChildWindows(top, CollectPage, 0);
  for (k = 0; k < pageCount; ++k) {
    page = pageList[k];
    GetWindowRect(page, &r);
    ++measured;
    if (!Inside(&r, &body)) ++cut;
    printf("%s\tpage %ld,%ld-%ld,%ld\tin the tab body %ld,%ld-%ld,%ld\n", Inside(&r, &body) ? "fits" : "CUT", r.left,
           r.top, r.right, r.bottom, body.left, body.top, body.right, body.bottom);
    for (control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      GetWindowRect(control, &inner);
      ++measured;
      if (!Inside(&inner, &r)) ++cut;
      printf("%s\t%d\tin its page\n", Inside(&inner, &r) ? "fits" : "CUT", GetDlgCtrlID(control));
    }
  }
}

int main(int argc, char** argv) {
  HFONT font;
  if (argc >= 6 && !strcmp(argv[1], "--about")) return MeasureAbout(argv);
  if (argc < 2) return 2;
  nested = argc > 2 && !strcmp(argv[2], "--nested");
  const int pages = argc > 2 && !strcmp(argv[2], "--pages");
  top = FindWindowA(NULL, argv[1]);
  if (!top) {
    printf("no window \"%s\"\n", argv[1]);
    return 1;
  }
  font = DialogFont();
  if (!font) return 3;
  dc = CreateCompatibleDC(NULL);
  SelectObject(dc, font);
  EnumChildWindows(top, Measure, 0);
  if (pages) CheckPages(font, argc - 3, argv + 3);
  printf("measured %d, cut %d\n", measured, cut);
  return 0;
}
