#!/usr/bin/env python3
"""Generates the program's pictures, icons, cursors and the built-in skin record into
resources/assets/, and the pictures of the sample skins into skins/<name>/.

Standard library only. Run from anywhere: python3 tools/assets/make_assets.py [REPO_ROOT]
The output is committed; run again after changing this script.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gfx  # noqa: E402
from font import GLYPHS  # noqa: E402

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'resources', 'assets')

BLACK, WHITE = (0, 0, 0), (255, 255, 255)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# --- The built-in skin record (resource 104): 116 little-endian 32-bit integers. -----------------

RECORD = [
    11, 400, 300, 32768,                      # FontSize, MainWidth, MainHeight, reserved
    0x000000, 0x00FF00, 0xFFFFFF, 0xC2F2FE,   # Main, Today, Status, Scroll text colours
    45, 5, 330, 35,                           # HeaderRectangle
    374, 10, 390, 26, 400, 0, 400, 96,        # ExitRectangle, ExitPressedPoint, ExitFocusPoint
    353, 10, 371, 26, 400, 16, 400, 112,      # Hide
    332, 10, 348, 26, 400, 32, 400, 128,      # About
    10, 10, 40, 26, 400, 48, 400, 144,        # Menu
    400, 64, 400, 80, 400, 72, 400, 88,       # ArrowUpPoint, ArrowUpMaskPoint, ArrowDownPoint, ...Mask
    362, 69, 378, 77,                         # DatesArrowUpRectangle
    362, 137, 378, 145,                       # DatesArrowDownRectangle
    362, 182, 378, 190,                       # EventsArrowUpRectangle
    362, 250, 378, 258,                       # EventsArrowDownRectangle
    15, 62, 382, 149,                         # DatesRectangle
    15, 174, 382, 261,                        # EventsRectangle
    352, 277, 389, 291,                       # StatusTimeRectangle
    314, 277, 344, 291,                       # StatusDayRectangle: "Wed" in bold at 11 pixels
    193, 277, 310, 291,                       # StatusDateRectangle
    12, 275, 177, 291,                        # ScrollRectangle
    314, 20, 329, 35,                         # AutoExitRectangle
    128, 120, 261, 210,                       # AboutTextRectangle (main-window coordinates)
    100, 50, 200, 200,                        # AboutWindowPoint, AboutWidth, AboutHeight
    400, 160, 410, 170, 410, 160,             # CheckRectangle, CheckMaskPoint
    400, 170, 410, 180, 410, 170,             # UncheckRectangle, UncheckMaskPoint
]
assert len(RECORD) == 116, len(RECORD)


def layout_from_record():
    r = RECORD
    rect = lambda i: tuple(r[i // 4:i // 4 + 4])
    point = lambda i: tuple(r[i // 4:i // 4 + 2])
    return {
        'Header': rect(32), 'Exit': rect(48), 'ExitPressed': point(64), 'ExitFocus': point(72),
        'Hide': rect(80), 'HidePressed': point(96), 'HideFocus': point(104),
        'About': rect(112), 'AboutPressed': point(128), 'AboutFocus': point(136),
        'Menu': rect(144), 'MenuPressed': point(160), 'MenuFocus': point(168),
        'ArrowUp': point(176), 'ArrowUpMask': point(184), 'ArrowDown': point(192), 'ArrowDownMask': point(200),
        'DatesUp': rect(208), 'DatesDown': rect(224), 'EventsUp': rect(240), 'EventsDown': rect(256),
        'Dates': rect(272), 'Events': rect(288), 'Time': rect(304), 'Day': rect(320), 'Date': rect(336),
        'Scroll': rect(352), 'AutoExit': rect(368), 'Check': rect(416), 'CheckMask': point(432),
        'Uncheck': rect(440), 'UncheckMask': point(456), 'W': r[1], 'H': r[2],
    }


def sample_layout(L):
    """The sample skins' layout: the built-in one with a date field wide enough for the longest
    date in both languages ("September 28,  2026" in bold Tahoma at 11 pixels), taken from
    the ticker. The descriptions in skins/<name>/ give the same rectangles."""
    S = dict(L)
    S['Scroll'] = (12, 275, 160, 291)
    S['Date'] = (172, 277, 310, 291)
    return S


# --- Themes. ---------------------------------------------------------------------------------

SLATE = {
    'body': (41, 48, 57), 'body2': (34, 40, 48), 'edge': (72, 83, 96),
    'header0': (236, 239, 243), 'header1': (221, 226, 232), 'header_line': (196, 203, 211),
    'title': (52, 61, 72), 'title2': (98, 110, 124),
    # Panes light enough for black text, the built-in grey links and the sample files' dark
    # colours (4.5:1); light text (today's green, the hovered white) reads on its halo.
    'pane': (192, 203, 214), 'pane_hi': (204, 214, 224), 'pane_edge': (30, 36, 43),
    'label': (150, 166, 180), 'accent': (62, 162, 178), 'accent_dark': (40, 122, 138),
    'danger': (214, 84, 74), 'danger_dark': (168, 56, 50),
    'button': (214, 220, 227), 'button_edge': (190, 198, 207), 'glyph': (66, 76, 88),
    'status': (25, 29, 35), 'status_inset': (17, 20, 25), 'status_sep': (58, 66, 76),
    'arrow_pill': (86, 103, 118), 'arrow': (236, 241, 245),
    'check': (72, 176, 96), 'check_edge': (232, 238, 242),
    'band0': (41, 48, 57), 'band1': (34, 40, 48),
    # The about picture's text area: black credits and the built-in grey links read on it at
    # 4.5:1; the white hovered link on its halo.
    'about0': (198, 209, 220), 'about1': (192, 204, 216), 'about_rule': (150, 162, 174),
}

DAYLIGHT = {
    'body': (246, 241, 232), 'body2': (238, 231, 219), 'edge': (205, 193, 175),
    'header0': (72, 96, 120), 'header1': (60, 82, 104), 'header_line': (44, 62, 80),
    'title': (246, 241, 232), 'title2': (196, 210, 222),
    'pane': (255, 252, 246), 'pane_hi': (255, 255, 252), 'pane_edge': (214, 203, 186),
    'label': (176, 150, 110), 'accent': (224, 142, 62), 'accent_dark': (186, 108, 40),
    'danger': (214, 84, 74), 'danger_dark': (168, 56, 50),
    'button': (88, 112, 136), 'button_edge': (104, 128, 152), 'glyph': (236, 242, 246),
    'status': (60, 82, 104), 'status_inset': (48, 66, 86), 'status_sep': (96, 118, 140),
    'arrow_pill': (232, 222, 206), 'arrow': (120, 98, 70),
    'check': (224, 142, 62), 'check_edge': (150, 130, 104),
    'band0': (72, 96, 120), 'band1': (60, 82, 104),
    'about0': (246, 248, 250), 'about1': (228, 233, 238), 'about_rule': (206, 212, 219),
}


# --- Face drawing. ----------------------------------------------------------------------------

def glyph(c, kind, x0, y0, x1, y1, colour, dy=0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0 + dy
    if kind == 'Exit':
        d = 3.2
        c.line([(cx - d, cy - d), (cx + d, cy + d)], 1.7, colour)
        c.line([(cx - d, cy + d), (cx + d, cy - d)], 1.7, colour)
    elif kind == 'Hide':
        c.line([(cx - 4, cy + 3), (cx + 4, cy + 3)], 1.8, colour)
    elif kind == 'About':
        c.circle(cx, cy - 3.6, 1.2, colour)
        c.line([(cx, cy - 0.8), (cx, cy + 4.0)], 1.9, colour)
    elif kind == 'Menu':
        for yy in (-3.5, 0, 3.5):
            c.line([(cx - 6, cy + yy), (cx + 6, cy + yy)], 1.6, colour)


def button(c, theme, kind, rect, state):
    x0, y0, x1, y1 = rect
    if state == 'normal':
        fill, edge, col, dy = theme['button'], theme['button_edge'], theme['glyph'], 0
    else:
        hot = theme['danger'] if kind == 'Exit' else theme['accent']
        dark = theme['danger_dark'] if kind == 'Exit' else theme['accent_dark']
        fill = hot if state == 'focus' else dark
        edge, col, dy = dark, WHITE, (1 if state == 'pressed' else 0)
    c.round_rect(x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5, 4, edge)
    c.round_rect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, 3, fill)
    if state == 'pressed':
        c.line([(x0 + 3, y0 + 2), (x1 - 3, y0 + 2)], 1.0, mix(fill, BLACK, 0.25))
    glyph(c, kind, x0, y0, x1, y1, col, dy)


def header_background(c, theme, w):
    c.vgradient(1, 1, w - 1, 41, theme['header0'], theme['header1'])
    c.rect(1, 41, w - 1, 42, theme['header_line'])


def pane(c, theme, rect):
    x0, y0, x1, y1 = rect
    c.round_rect(x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, 6, theme['pane_edge'])
    c.round_rect(x0 - 1.5, y0 - 1.5, x1 + 1.5, y1 + 1.5, 5, theme['pane'])
    c.rect(x0 + 2, y0 - 1, x1 - 2, y0, theme['pane_hi'])


def section_label(c, theme, x, y, width, kind):
    """A small pictogram (a calendar leaf for dates, a clock for events) and a hairline."""
    ink = theme['accent']
    if kind == 'dates':
        c.round_rect(x + 0.5, y + 0.5, x + 9.5, y + 9.5, 1.6, ink)
        c.rect(x + 2, y + 4, x + 8, y + 8, theme['body'])
        c.rect(x + 3, y + 5, x + 5, y + 7, ink)
    else:
        c.ring(x + 5, y + 5, 3.4, 4.6, ink)
        c.line([(x + 5, y + 2.8), (x + 5, y + 5), (x + 6.8, y + 6.2)], 1.1, ink)
    c.rect(x + 15, y + 5, x + width, y + 6, mix(theme['label'], theme['body'], 0.7))


def arrow_image(theme, up):
    """16 x 8: a soft pill with a chevron, on the pane colour; and its binary mask."""
    img = gfx.Canvas(16, 8, theme['pane'])
    img.round_rect(0.5, 0.3, 15.5, 7.7, 3.6, theme['arrow_pill'])
    if up:
        img.line([(4.8, 5.4), (8, 2.4), (11.2, 5.4)], 1.6, theme['arrow'])
    else:
        img.line([(4.8, 2.6), (8, 5.6), (11.2, 2.6)], 1.6, theme['arrow'])
    cover = gfx.Canvas(16, 8, BLACK)
    cover.round_rect(0.5, 0.3, 15.5, 7.7, 3.6, WHITE)
    return img, cover


def check_image(theme, ticked):
    img = gfx.Canvas(10, 10, theme['pane'])
    cover = gfx.Canvas(10, 10, BLACK)
    if ticked:
        img.round_rect(0.3, 0.3, 9.7, 9.7, 2.4, theme['check'])
        img.line([(2.4, 5.2), (4.2, 7.0), (7.6, 3.0)], 1.5, WHITE)
        cover.round_rect(0.3, 0.3, 9.7, 9.7, 2.4, WHITE)
    else:
        img.round_rect(0.5, 0.5, 9.5, 9.5, 2.4, theme['check_edge'])
        img.round_rect(1.7, 1.7, 8.3, 8.3, 1.4, theme['pane'])
        cover.round_rect(0.5, 0.5, 9.5, 9.5, 2.4, WHITE)
        cover.round_rect(1.7, 1.7, 8.3, 8.3, 1.4, BLACK)
    return img, cover


def put_masked(face, img, cover, image_at, mask_at):
    """Image: the picture where covered, black elsewhere; mask: black where covered, white
    elsewhere (AND mask, then OR image keeps the background where the mask is white)."""
    for y in range(img.h):
        for x in range(img.w):
            on = cover.px[y][x][0] >= 128
            face.px[image_at[1] + y][image_at[0] + x] = img.px[y][x] if on else BLACK
            face.px[mask_at[1] + y][mask_at[0] + x] = BLACK if on else WHITE


def draw_face(theme, L, title=True, outline=None):
    W, H = L['W'], L['H']
    face = gfx.Canvas(W + 34, H, theme['body'])
    # Body: a quiet vertical gradient with a one-pixel edge.
    face.vgradient(0, 0, W, H, theme['body'], theme['body2'])
    face.rect(0, 0, W, 1, theme['edge'])
    face.rect(0, H - 1, W, H, theme['edge'])
    face.rect(0, 0, 1, H, theme['edge'])
    face.rect(W - 1, 0, W, H, theme['edge'])
    header_background(face, theme, W)
    if title:
        hx = L['Header'][0] + 6
        x = face.text('QUILLET!', hx, 15, theme['title'], GLYPHS, spacing=1)
        face.text('QUILLET!', hx + 1, 15, theme['title'], GLYPHS, spacing=1, opacity=0.35)
        face.text('vespera', x + 7, 15, theme['title2'], GLYPHS)
    for kind in ('Menu', 'About', 'Hide', 'Exit'):
        button(face, theme, kind, L[kind], 'normal')
    # Panes with their small labels.
    section_label(face, theme, L['Dates'][0], L['Dates'][1] - 14, L['Dates'][2] - L['Dates'][0], 'dates')
    section_label(face, theme, L['Events'][0], L['Events'][1] - 14, L['Events'][2] - L['Events'][0], 'events')
    pane(face, theme, L['Dates'])
    pane(face, theme, L['Events'])
    # Status bar: ticker inset, then date, day and time fields with hairline separators.
    sy = L['Scroll'][1] - 7
    face.rect(1, sy, W - 1, H - 1, theme['status'])
    face.rect(1, sy, W - 1, sy + 1, theme['status_sep'])
    s = L['Scroll']
    face.round_rect(s[0] - 3.5, s[1] - 2.5, s[2] + 3.5, s[3] + 1.5, 4, theme['status_inset'])
    for sep in ((L['Scroll'][2] + L['Date'][0]) // 2, (L['Date'][2] + L['Day'][0]) // 2,
                (L['Day'][2] + L['Time'][0]) // 2):
        face.rect(sep, L['Date'][1] + 1, sep + 1, L['Date'][3] - 1, theme['status_sep'])

    # State strip: button looks drawn in place on a copy of the face, then moved to the strip.
    for kind in ('Exit', 'Hide', 'About', 'Menu'):
        for state, key in (('pressed', kind + 'Pressed'), ('focus', kind + 'Focus')):
            tmp = gfx.Canvas(W, H)
            tmp.px = [row[:] for row in face.px]
            button(tmp, theme, kind, L[kind], state)
            x0, y0, x1, y1 = L[kind]
            face.blit(tmp, x0, y0, x1 - x0, y1 - y0, L[key][0], L[key][1])
    up, upm = arrow_image(theme, True)
    down, downm = arrow_image(theme, False)
    put_masked(face, up, upm, L['ArrowUp'], L['ArrowUpMask'])
    put_masked(face, down, downm, L['ArrowDown'], L['ArrowDownMask'])
    tick, tickm = check_image(theme, True)
    untick, untickm = check_image(theme, False)
    put_masked(face, tick, tickm, L['Check'][:2], L['CheckMask'])
    put_masked(face, untick, untickm, L['Uncheck'][:2], L['UncheckMask'])
    return face


# --- The about picture. -----------------------------------------------------------------------

def emblem(c, cx, cy, r, theme):
    """The program's mark: a calendar leaf with a tick, on a round accent badge."""
    c.circle(cx, cy, r, theme['accent'])
    c.circle(cx, cy, r - 1.2, mix(theme['accent'], WHITE, 0.08))
    w, h = r * 1.05, r * 1.0
    c.round_rect(cx - w / 2, cy - h / 2 + r * 0.06, cx + w / 2, cy + h / 2 + r * 0.06, r * 0.14, WHITE)
    c.rect(int(cx - w / 2 + 1), int(cy - h / 2 + r * 0.06), int(cx + w / 2), int(cy - h / 2 + r * 0.3),
           mix(theme['accent_dark'], BLACK, 0.1))
    c.line([(cx - r * 0.26, cy + r * 0.14), (cx - r * 0.06, cy + r * 0.34), (cx + r * 0.3, cy - r * 0.06)],
           max(1.4, r * 0.13), theme['accent_dark'])


def draw_about(theme):
    a = gfx.Canvas(200, 200, theme['header0'])
    a.vgradient(0, 0, 200, 200, theme['about0'], theme['about1'])
    a.rect(0, 0, 200, 1, (180, 189, 199))
    a.rect(0, 199, 200, 200, (180, 189, 199))
    a.rect(0, 0, 1, 200, (180, 189, 199))
    a.rect(199, 0, 200, 200, (180, 189, 199))
    a.vgradient(1, 1, 199, 58, theme['band0'], theme['band1'])
    emblem(a, 30, 29, 17, theme)
    x = a.text('QUILLET!', 56, 19, (236, 240, 244), GLYPHS, scale=2)
    a.text('vespera', 58, 39, theme['label'], GLYPHS)
    a.rect(1, 58, 199, 60, theme['accent'])
    # Below the link lines, which follow the credits at about y = 148 to 174.
    a.rect(28, 186, 172, 187, theme['about_rule'])
    a.circle(100, 193, 2, theme['accent'])
    del x
    return a


# --- Small pictures: icons, cursors, menu pictures, logo, the evening picture. ------------------

PROGRAM_ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def program_icon(size, badge=False):
    """The program's icon drawn for its size: the edges of the tile and the page fall on whole
    pixels, the rims are whole pixels wide, and the larger sizes add what they can show (the
    page's ruled lines from 40 px, a shadow at 256 px)."""
    c = gfx.Layer(size, size)
    s = size / 32.0

    def at(v):
        return float(round(v * s))

    rim = max(1.0, float(round(s)))
    if size >= 256:
        c.round_rect(at(1), at(1.6), size - at(1), size - at(0.4), 7 * s, (0, 0, 0), 0.25)
    c.round_rect(at(1), at(1), size - at(1), size - at(1), 7 * s, (40, 122, 138))
    c.round_rect(at(1) + rim, at(1) + rim, size - at(1) - rim, size - at(1) - rim, 7 * s - rim, (62, 162, 178))
    x0, y0, x1, y1 = at(7), at(8), size - at(7), size - at(6)
    c.round_rect(x0, y0, x1, y1, max(1.0, 2.5 * s), WHITE)
    c.rect(int(x0) + 1, int(y0), int(x1) - 1, int(y0 + max(2.0, at(4))), (214, 84, 74))
    if size >= 40:
        for y in (23.5, 25.5) if size >= 256 else (24,):
            c.line([(x0 + 3 * s, y * s), (x1 - 3 * s, y * s)], max(1.0, 0.7 * s), (196, 214, 218))
    c.line([(11 * s, 18 * s), (14.5 * s, 21.5 * s), (21 * s, 14.5 * s)], max(1.6, 2.6 * s), (40, 122, 138))
    if badge:
        c.circle(25 * s, 7 * s, 6.5 * s, WHITE)
        c.circle(25 * s, 7 * s, 5 * s, (244, 160, 40))
    return c


def speaker_icon(size):
    c = gfx.Layer(size, size)
    s = size / 16.0
    c.polygon([(2 * s, 6 * s), (5 * s, 6 * s), (9 * s, 2.5 * s), (9 * s, 13.5 * s), (5 * s, 10 * s), (2 * s, 10 * s)],
              (66, 76, 88))
    c.line([(11 * s, 5.5 * s), (12 * s, 8 * s), (11 * s, 10.5 * s)], 1.3 * s, (62, 162, 178))
    c.line([(13 * s, 3.5 * s), (14.6 * s, 8 * s), (13 * s, 12.5 * s)], 1.3 * s, (62, 162, 178))
    return c


def folder_icon(size):
    c = gfx.Layer(size, size)
    s = size / 16.0
    c.round_rect(1 * s, 3 * s, 7 * s, 6 * s, 1 * s, (214, 160, 60))
    c.round_rect(1 * s, 4.5 * s, 14 * s, 13.5 * s, 1.2 * s, (214, 160, 60))
    c.polygon([(3.5 * s, 7 * s), (15.5 * s, 7 * s), (13.5 * s, 13.5 * s), (1 * s, 13.5 * s)], (246, 200, 96))
    return c


def sign_icon(size, plus):
    c = gfx.Layer(size, size)
    s = size / 16.0
    colour = (64, 168, 86) if plus else (210, 72, 64)
    c.circle(8 * s, 8 * s, 7 * s, mix(colour, BLACK, 0.15))
    c.circle(8 * s, 8 * s, 6.2 * s, colour)
    c.line([(4.6 * s, 8 * s), (11.4 * s, 8 * s)], 2.0 * s, WHITE)
    if plus:
        c.line([(8 * s, 4.6 * s), (8 * s, 11.4 * s)], 2.0 * s, WHITE)
    return c


def arrow_cursor():
    c = gfx.Layer(32, 32)
    pts = [(1, 1), (1, 20), (5.6, 15.8), (9, 23), (12, 21.6), (8.8, 14.6), (15, 14.6)]
    c.polygon([(x + 0.0, y + 0.0) for x, y in pts], WHITE)
    inner = [(2.2, 3.6), (2.2, 17.4), (6, 13.8), (9.6, 21.2), (10.6, 20.7), (7.1, 13.3), (12.2, 13.3)]
    c.polygon(inner, (41, 48, 57))
    return c


def move_cursor():
    c = gfx.Layer(32, 32)
    cx = cy = 15.5
    for colour, w in ((WHITE, 4.2), ((41, 48, 57), 1.8)):
        c.line([(cx - 10, cy), (cx + 10, cy)], w, colour)
        c.line([(cx, cy - 10), (cx, cy + 10)], w, colour)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tip = (cx + dx * 13, cy + dy * 13)
        base = (cx + dx * 8, cy + dy * 8)
        px, py = -dy * 4.5, dx * 4.5
        tri = [tip, (base[0] + px, base[1] + py), (base[0] - px, base[1] - py)]
        c.polygon([(x + dx * 0.9, y + dy * 0.9) for x, y in tri], WHITE)
        c.polygon(tri, (62, 162, 178))
    c.circle(cx, cy, 3, WHITE)
    c.circle(cx, cy, 2, (62, 162, 178))
    return c


def quill_cursor():
    """The alternative drag cursor: a quill, nib at the top left (the hot spot)."""
    c = gfx.Layer(32, 32)
    vane = [(2, 2), (9, 5), (19, 10), (27, 18), (30, 29), (21, 26), (12, 19), (6, 11)]
    c.polygon([(x + 0.6, y + 0.6) for x, y in vane], (41, 48, 57))
    c.polygon(vane, (246, 241, 232))
    c.line([(2, 2), (26, 26)], 1.2, (160, 132, 96))
    for t in (0.45, 0.6, 0.75):
        x, y = 2 + 24 * t, 2 + 24 * t
        c.line([(x, y), (x + 3, y - 4)], 0.9, (200, 186, 160))
    c.line([(1, 1), (5, 5)], 2.0, (62, 62, 70))
    return c


def menu_picture(kind):
    bg = (240, 240, 240)
    c = gfx.Canvas(16, 16, bg)
    ink, accent, danger = (66, 76, 88), (62, 162, 178), (214, 84, 74)
    if kind == 'about':
        c.circle(8, 8, 6.8, accent)
        c.circle(8, 4.9, 1.2, WHITE)
        c.line([(8, 7.2), (8, 11.6)], 1.9, WHITE)
    elif kind == 'hide':
        c.round_rect(2, 2.5, 14, 13.5, 2, ink)
        c.round_rect(3.2, 5, 12.8, 12.3, 1, bg)
        c.line([(5, 10.2), (11, 10.2)], 1.8, accent)
    elif kind == 'exit':
        c.circle(8, 8, 6.8, danger)
        c.line([(5.4, 5.4), (10.6, 10.6)], 1.8, WHITE)
        c.line([(5.4, 10.6), (10.6, 5.4)], 1.8, WHITE)
    elif kind == 'settings':
        import math
        teeth = []
        for i in range(16):
            ang = math.pi * 2 * i / 16
            r = 7.2 if i % 2 == 0 else 5.4
            teeth.append((8 + r * math.cos(ang), 8 + r * math.sin(ang)))
        c.polygon(teeth, ink)
        c.circle(8, 8, 2.3, bg)
    elif kind == 'skin':
        c.circle(8, 8.3, 6.8, (214, 160, 60))
        c.circle(10.6, 11, 1.9, bg)
        for (x, y, col) in ((5, 6, danger), (8, 4.2, accent), (11.2, 6.2, (64, 168, 86)), (4.8, 9.8, WHITE)):
            c.circle(x, y, 1.4, col)
    elif kind == 'help':
        c.circle(8, 8, 6.8, ink)
        c.line([(5.8, 6.2), (6.4, 4.6), (8, 4.0), (9.7, 4.6), (10.3, 6.2), (9.4, 7.6), (8, 8.6), (8, 9.6)],
               1.6, WHITE)
        c.circle(8, 12, 1.1, WHITE)
    return c


def logo():
    c = gfx.Canvas(88, 31, (240, 240, 240))
    emblem(c, 15, 15.5, 12.5, SLATE)
    c.text('QUILLET!', 32, 6, (52, 61, 72), GLYPHS)
    c.text('QUILLET!', 33, 6, (52, 61, 72), GLYPHS, opacity=0.35)
    c.text('vespera', 32, 18, (62, 162, 178), GLYPHS)
    return c


def evening():
    """Picture 118: the evening star over a quiet horizon."""
    import math
    c = gfx.Canvas(120, 120)
    c.vgradient(0, 0, 120, 120, (22, 30, 56), (214, 128, 96))
    for y in range(70, 120):
        t = (y - 70) / 50.0
        c.rect(0, y, 120, y + 1, mix((214, 128, 96), (250, 196, 120), t))
    c.polygon([(0, 96), (22, 88), (46, 93), (70, 84), (94, 90), (120, 86), (120, 120), (0, 120)], (44, 48, 70))
    c.polygon([(0, 106), (30, 100), (64, 106), (96, 99), (120, 104), (120, 120), (0, 120)], (30, 33, 50))
    c.circle(84, 34, 11, (250, 240, 214))
    c.circle(89, 30, 10, mix((22, 30, 56), (214, 128, 96), 0.22))
    sx, sy = 38, 44
    c.circle(sx, sy, 5, (255, 250, 230), 0.25)
    star = []
    for i in range(10):
        ang = -math.pi / 2 + math.pi * i / 5
        r = 5.5 if i % 2 == 0 else 2.0
        star.append((sx + r * math.cos(ang), sy + r * math.sin(ang)))
    c.polygon(star, (255, 250, 230))
    for (x, y) in ((14, 18), (60, 12), (104, 62), (22, 60), (70, 50), (100, 10)):
        c.put(x, y, (220, 224, 240))
    return c


# --- Sample skin: rounded outline. ------------------------------------------------------------

def rounded_ring(w, h, r):
    """The pixels of a one-pixel, 8-connected rounded-rectangle outline of w x h, radius r."""
    pts = set()
    for x in range(r, w - r):
        pts.add((x, 0))
        pts.add((x, h - 1))
    for y in range(r, h - r):
        pts.add((0, y))
        pts.add((w - 1, y))
    # Midpoint circle, one octant mirrored into the four corners.
    x, y, d = r, 0, 1 - r
    arc = []
    while x >= y:
        arc.append((x, y))
        y += 1
        if d < 0:
            d += 2 * y + 1
        else:
            x -= 1
            d += 2 * (y - x) + 1
    octant = set()
    for (ax, ay) in arc:
        octant.add((ax, ay))
        octant.add((ay, ax))
    for (ax, ay) in octant:
        pts.add((r - ax, r - ay))
        pts.add((w - 1 - r + ax, r - ay))
        pts.add((r - ax, h - 1 - r + ay))
        pts.add((w - 1 - r + ax, h - 1 - r + ay))
    # Remove the corner pixels that would give the line a 4-connected elbow (a pixel with both a
    # horizontal and a vertical neighbour on the line is redundant in an 8-connected line).
    changed = True
    while changed:
        changed = False
        for p in sorted(pts):
            x, y = p
            if ((x - 1, y) in pts or (x + 1, y) in pts) and ((x, y - 1) in pts or (x, y + 1) in pts):
                n = sum((x + dx, y + dy) in pts for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy)
                if n == 2:
                    pts.discard(p)
                    changed = True
    return pts


def pebble_face(L):
    face = draw_face(SLATE, L, title=True)
    W, H = L['W'], L['H']
    ring = rounded_ring(W, H, 18)
    outside = (12, 12, 14)
    region = PEBBLE_REGION
    # Everything outside the ring is cut away by the window region.
    for y in range(H):
        row = [x for x in range(W) if (x, y) in ring]
        if not row:
            continue
        lo, hi = min(row), max(row)
        for x in range(0, lo):
            face.px[y][x] = outside
        for x in range(hi + 1, W):
            face.px[y][x] = outside
    for (x, y) in ring:
        face.px[y][x] = region
    return face


# The outline colour of the pebble skin: next to the face's edge colour, so that the outline
# pixels the region keeps do not show, and used by no other pixel (checked below).
PEBBLE_REGION = (74, 85, 99)


def main():
    L = layout_from_record()
    write(os.path.join(OUT, 'skin104.bin'), struct.pack('<116i', *RECORD))
    write(os.path.join(OUT, 'face101.bmp'), gfx.bmp8(draw_face(SLATE, L)))
    write(os.path.join(OUT, 'about105.bmp'), gfx.bmp8(draw_about(SLATE)))
    write(os.path.join(OUT, 'evening118.bmp'), gfx.bmp8(evening()))
    write(os.path.join(OUT, 'logo125.bmp'), gfx.bmp24(logo()))
    for num, kind in ((113, 'about'), (114, 'hide'), (115, 'exit'), (128, 'settings'), (134, 'skin'),
                      (135, 'help')):
        write(os.path.join(OUT, 'menu%d.bmp' % num), gfx.bmp24(menu_picture(kind)))
    write(os.path.join(OUT, 'program103.ico'), gfx.icon_file([program_icon(n) for n in PROGRAM_ICON_SIZES]))
    write(os.path.join(OUT, 'tray107.ico'), gfx.icon_file([program_icon(16), program_icon(32)]))
    write(os.path.join(OUT, 'blink108.ico'), gfx.icon_file([program_icon(16, True), program_icon(32, True)]))
    write(os.path.join(OUT, 'speaker111.ico'), gfx.icon_file([speaker_icon(16), speaker_icon(32)]))
    write(os.path.join(OUT, 'folder112.ico'), gfx.icon_file([folder_icon(16), folder_icon(32)]))
    write(os.path.join(OUT, 'add126.ico'), gfx.icon_file([sign_icon(16, True), sign_icon(32, True)]))
    write(os.path.join(OUT, 'remove127.ico'), gfx.icon_file([sign_icon(16, False), sign_icon(32, False)]))
    write(os.path.join(OUT, 'pointer102.cur'), gfx.icon_file([arrow_cursor()], [(1, 1)]))
    write(os.path.join(OUT, 'move106.cur'), gfx.icon_file([move_cursor()], [(15, 15)]))
    write(os.path.join(OUT, 'quill120.cur'), gfx.icon_file([quill_cursor()], [(1, 1)]))

    # Sample skins: pictures beside their committed descriptions.
    skins = os.path.join(ROOT, 'skins')
    S = sample_layout(L)
    write(os.path.join(skins, 'daylight', 'daylight.bmp'), gfx.bmp8(draw_face(DAYLIGHT, S)))
    write(os.path.join(skins, 'daylight', 'about.bmp'), gfx.bmp8(draw_about(DAYLIGHT)))
    write(os.path.join(skins, 'daylight', 'pointer.cur'), gfx.icon_file([arrow_cursor()], [(1, 1)]))
    pebble = pebble_face(S)
    palette, idx = gfx.quantise(pebble, (BLACK, WHITE, PEBBLE_REGION))
    ring = rounded_ring(L['W'], L['H'], 18)
    uses = sum(1 for y, row in enumerate(idx) for x, i in enumerate(row) if palette[i] == PEBBLE_REGION)
    assert uses == len(ring), (uses, len(ring))
    write(os.path.join(skins, 'pebble', 'pebble.bmp'), gfx.bmp8(pebble, forced=(BLACK, WHITE, PEBBLE_REGION)))
    write(os.path.join(skins, 'pebble', 'about.bmp'), gfx.bmp8(draw_about(SLATE)))
    write(os.path.join(skins, 'pebble', 'quill.cur'), gfx.icon_file([quill_cursor()], [(1, 1)]))


if __name__ == '__main__':
    main()
