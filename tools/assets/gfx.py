"""Small drawing and file-writing helpers for the asset generator (Python 3, standard library only).

Shapes are drawn with 4 x 4 supersampling onto an RGB canvas; writers produce BMP (8 and 24 bits
per pixel), ICO and CUR files exactly as the program's resource script and skin loader take them.
"""
import struct
import zlib

SS = 4  # supersampling per axis


class Canvas:
    """A picture drawn in layout pixels; with k > 1 each layout pixel is k x k pixels of the
    picture (w, h and px are the picture's), so the same drawing gives a sharper picture for
    screens of k times the density. put() and the text's font pixels fill whole layout pixels."""
    def __init__(self, w, h, colour=(0, 0, 0), k=1):
        self.k = k
        self.w, self.h = w * k, h * k
        self.px = [[tuple(colour) for _ in range(self.w)] for _ in range(self.h)]
        self.alpha = [[255] * self.w for _ in range(self.h)]

    def put(self, x, y, c, a=1.0):
        k = self.k
        for yy in range(y * k, y * k + k):
            for xx in range(x * k, x * k + k):
                self._put(xx, yy, c, a)

    def _put(self, x, y, c, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            if a >= 1:
                self.px[y][x] = tuple(c)
            else:
                o = self.px[y][x]
                self.px[y][x] = tuple(int(round(o[i] + (c[i] - o[i]) * a)) for i in range(3))

    def rect(self, x0, y0, x1, y1, c):
        k = self.k
        for y in range(max(0, y0 * k), min(self.h, y1 * k)):
            for x in range(max(0, x0 * k), min(self.w, x1 * k)):
                self.px[y][x] = tuple(c)

    def shape(self, inside, box, c, opacity=1.0):
        """Fills the pixels of box (x0, y0, x1, y1) by the coverage of inside(fx, fy)."""
        k = self.k
        x0, y0, x1, y1 = (v * k for v in box)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                n = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside((x + (sx + 0.5) / SS) / k, (y + (sy + 0.5) / SS) / k):
                            n += 1
                if n:
                    self._put(x, y, c, opacity * n / (SS * SS))

    def round_rect(self, x0, y0, x1, y1, r, c, opacity=1.0):
        def inside(fx, fy):
            if fx < x0 or fx > x1 or fy < y0 or fy > y1:
                return False
            cx = min(max(fx, x0 + r), x1 - r)
            cy = min(max(fy, y0 + r), y1 - r)
            return (fx - cx) ** 2 + (fy - cy) ** 2 <= r * r
        self.shape(inside, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), c, opacity)

    def circle(self, cx, cy, r, c, opacity=1.0):
        self.shape(lambda fx, fy: (fx - cx) ** 2 + (fy - cy) ** 2 <= r * r,
                   (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), c, opacity)

    def ring(self, cx, cy, r0, r1, c):
        self.shape(lambda fx, fy: r0 * r0 <= (fx - cx) ** 2 + (fy - cy) ** 2 <= r1 * r1,
                   (cx - r1 - 1, cy - r1 - 1, cx + r1 + 1, cy + r1 + 1), c)

    def polygon(self, pts, c, opacity=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(fx, fy):
            n = len(pts)
            ins = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > fy) != (yj > fy) and fx < (xj - xi) * (fy - yi) / (yj - yi) + xi:
                    ins = not ins
                j = i
            return ins
        self.shape(inside, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), c, opacity)

    def line(self, pts, width, c, opacity=1.0):
        """A polyline with round joins and caps."""
        hw = width / 2.0
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(fx, fy):
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                dx, dy = bx - ax, by - ay
                ll = dx * dx + dy * dy
                t = 0 if ll == 0 else max(0.0, min(1.0, ((fx - ax) * dx + (fy - ay) * dy) / ll))
                px, py = ax + t * dx - fx, ay + t * dy - fy
                if px * px + py * py <= hw * hw:
                    return True
            return False
        self.shape(inside, (min(xs) - hw - 1, min(ys) - hw - 1, max(xs) + hw + 1, max(ys) + hw + 1), c, opacity)

    def vgradient(self, x0, y0, x1, y1, c0, c1):
        k = self.k
        for y in range(y0 * k, y1 * k):
            t = (y - y0 * k) / max(1, (y1 - y0) * k - 1)
            c = tuple(int(round(c0[i] + (c1[i] - c0[i]) * t)) for i in range(3))
            for x in range(max(0, x0 * k), min(self.w, x1 * k)):
                self.px[y][x] = c

    def blit(self, src, sx, sy, w, h, dx, dy):
        k = self.k
        for y in range(h * k):
            for x in range(w * k):
                self.px[dy * k + y][dx * k + x] = src.px[sy * k + y][sx * k + x]

    def text(self, s, x, y, c, font, scale=1, opacity=1.0, spacing=1):
        for ch in s:
            glyph = font.get(ch)
            if glyph is None:
                x += 3 * scale
                continue
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == '#':
                        for yy in range(scale):
                            for xx in range(scale):
                                self.put(x + gx * scale + xx, y + gy * scale + yy, c, opacity)
                    elif bit == '+':
                        for yy in range(scale):
                            for xx in range(scale):
                                self.put(x + gx * scale + xx, y + gy * scale + yy, c, opacity * 0.45)
            x += (len(glyph[0]) + spacing) * scale
        return x

    def text_width(self, s, font, scale=1, spacing=1):
        w = 0
        for ch in s:
            g = font.get(ch)
            w += (len(g[0]) + spacing) * scale if g else 3 * scale
        return w - spacing * scale


def _bmp(w, h, bits, palette, rows_bytes):
    """rows_bytes: bottom-up rows already padded."""
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    data = b''.join(rows_bytes)
    off = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, bits, 0, len(data), 2835, 2835, len(palette), 0)
    return header + info + table + data


def quantise(canvas, forced=()):
    """An exact palette when the picture has at most 256 colours; otherwise the most frequent ones
    (plus forced) and every other colour mapped to its nearest."""
    counts = {}
    for row in canvas.px:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    forced = [tuple(f) for f in forced]
    if len(counts) <= 256:
        palette = forced + [c for c in sorted(counts, key=lambda c: -counts[c]) if c not in forced]
        palette = palette[:256]
    else:
        palette = list(forced)
        for c in sorted(counts, key=lambda c: -counts[c]):
            if len(palette) >= 256:
                break
            if c not in palette:
                palette.append(c)
    index = {c: i for i, c in enumerate(palette)}
    cache = {}

    def nearest(c):
        if c in index:
            return index[c]
        if c not in cache:
            # Forced colours (black and white of the masks, an outline colour) take exact pixels only.
            choices = [i for i in range(len(palette)) if palette[i] not in forced] or list(range(len(palette)))
            cache[c] = min(choices, key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))
        return cache[c]
    return palette, [[nearest(c) for c in row] for row in canvas.px]


def bmp8(canvas, forced=((0, 0, 0), (255, 255, 255))):
    palette, idx = quantise(canvas, forced)
    stride = (canvas.w + 3) & ~3
    rows = [bytes(r) + b'\0' * (stride - canvas.w) for r in reversed(idx)]
    return _bmp(canvas.w, canvas.h, 8, palette, rows)


def bmp24(canvas):
    stride = (canvas.w * 3 + 3) & ~3
    rows = []
    for r in reversed(canvas.px):
        b = b''.join(struct.pack('<BBB', c[2], c[1], c[0]) for c in r)
        rows.append(b + b'\0' * (stride - len(b)))
    return _bmp(canvas.w, canvas.h, 24, [], rows)


def _icon_image(canvas):
    """32-bit BGRA DIB with its AND mask, as an icon directory entry holds it."""
    w, h = canvas.w, canvas.h
    info = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(struct.pack('<BBBB', c[2], c[1], c[0], a)
                   for r, ar in zip(reversed(canvas.px), reversed(canvas.alpha)) for c, a in zip(r, ar))
    mstride = ((w + 31) // 32) * 4
    mask = b''
    for ar in reversed(canvas.alpha):
        bits = 0
        row = bytearray(mstride)
        for x, a in enumerate(ar):
            if a < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row)
        del bits
    return info + xor + mask


def _png_image(canvas):
    """A PNG of the canvas with its alpha: how an icon holds its 256 px image, which as a DIB
    would take a quarter of a megabyte."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    rows = b''.join(b'\0' + bytes(v for c, a in zip(r, ar) for v in (c[0], c[1], c[2], a))
                    for r, ar in zip(canvas.px, canvas.alpha))
    header = struct.pack('>IIBBBBB', canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9))
            + chunk(b'IEND', b''))


def icon_file(canvases, hotspots=None):
    """An .ico (hotspots None) or .cur file of the given images; a 256 px image is PNG."""
    kind = 1 if hotspots is None else 2
    images = [_png_image(c) if c.w >= 256 else _icon_image(c) for c in canvases]
    out = struct.pack('<HHH', 0, kind, len(images))
    off = 6 + 16 * len(images)
    for i, (c, img) in enumerate(zip(canvases, images)):
        a, b = (1, 32) if hotspots is None else hotspots[i]
        out += struct.pack('<BBBBHHII', c.w % 256, c.h % 256, 0, 0, a, b, len(img), off)
        off += len(img)
    return out + b''.join(images)


class Layer(Canvas):
    """A transparent canvas for icons and cursors: colour plus coverage alpha."""

    def __init__(self, w, h):
        super().__init__(w, h, (0, 0, 0))
        self.alpha = [[0] * w for _ in range(h)]

    def _put(self, x, y, c, a=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        a = min(1.0, a)
        oa = self.alpha[y][x] / 255.0
        na = a + oa * (1 - a)
        o = self.px[y][x]
        self.px[y][x] = tuple(int(round((c[i] * a + o[i] * oa * (1 - a)) / na)) for i in range(3))
        self.alpha[y][x] = int(round(na * 255))

    def rect(self, x0, y0, x1, y1, c):
        k = self.k
        for y in range(max(0, y0 * k), min(self.h, y1 * k)):
            for x in range(max(0, x0 * k), min(self.w, x1 * k)):
                self.put(x, y, c, 1.0)

    def flatten(self, bg):
        out = Canvas(self.w, self.h, bg)
        for y in range(self.h):
            for x in range(self.w):
                out.put(x, y, self.px[y][x], self.alpha[y][x] / 255.0)
        return out
