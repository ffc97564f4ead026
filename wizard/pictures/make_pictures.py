#!/usr/bin/env python3
"""Draws the wizard's two built-in pictures and writes them as XPM sources.

side_picture.xpm: 158 x 286, a calm vertical banner for the left of each page.
icon_picture.xpm: 256 x 256, the window's emblem (a template sheet going into
a folder-blue tile), and the same emblem as the desktop icon
packaging/desktop/tavik-setup.png. Pure Python, deterministic; run it from any
directory:
    python3 wizard/pictures/make_pictures.py
"""
import math
import os
import struct
import zlib

SAMPLES = 3  # supersampling per axis, for smooth edges


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(lerp(x, y, t) for x, y in zip(c1, c2))


def over(dst, src, alpha):
    """Paints colour `src` with coverage `alpha` over RGBA `dst`."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    k = a * (1 - alpha)
    return ((src[0] * alpha + r * k) / out_a, (src[1] * alpha + g * k) / out_a,
            (src[2] * alpha + b * k) / out_a, out_a)


def rounded_rect(x, y, x0, y0, x1, y1, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def polygon_inside(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        xa, ya = points[i]
        xb, yb = points[(i + 1) % n]
        if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
            inside = not inside
    return inside


def render(width, height, shade):
    """Supersamples shade(x, y) -> RGBA (0..255 floats) into rows of RGBA."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a > 0:
                row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a))
            else:
                row.append((0.0, 0.0, 0.0, 0.0))
        rows.append(row)
    return rows


# --- side picture -----------------------------------------------------------

SIDE_W, SIDE_H = 158, 286
TOP = (24, 62, 112)
BOTTOM = (64, 142, 176)
WHITE = (255, 255, 255)


def side_shade(x, y):
    t = y / SIDE_H
    c = mix(TOP, BOTTOM, t * t * (3 - 2 * t))
    px = (c[0], c[1], c[2], 1.0)
    # Two wide, faint arcs sweeping down the banner.
    for cx, cy, rad, width, alpha in ((260, 40, 230, 26, 0.07), (-60, 330, 170, 18, 0.08)):
        d = abs(math.hypot(x - cx, y - cy) - rad)
        if d < width:
            px = over(px, WHITE, alpha * (1 - d / width))
    # A small stack of template sheets near the foot of the banner.
    for i, (ox, oy) in enumerate(((44, 196), (52, 188), (60, 180))):
        sheet = rounded_rect(x, y, ox, oy, ox + 52, oy + 66, 4)
        if sheet <= 0:
            px = over(px, WHITE, 0.16 + 0.08 * i)
        if abs(sheet) < 0.8:
            px = over(px, WHITE, 0.35)
    # Lines of "text" on the front sheet.
    for ly in (196, 206, 216, 226):
        if 68 <= x <= 102 - (8 if ly == 226 else 0) and ly <= y <= ly + 3:
            px = over(px, TOP, 0.35)
    # A thin light edge on the right separates the banner from the page.
    if x >= SIDE_W - 1.5:
        px = over(px, WHITE, 0.25)
    return px


# --- icon ---------------------------------------------------------------------

ICON = 256
TILE_TOP = (58, 128, 206)
TILE_BOTTOM = (24, 72, 142)
SHEET = (250, 251, 253)
SHEET_SHADE = (212, 222, 236)
LINE = (150, 170, 196)
BADGE = (46, 160, 88)
BADGE_DARK = (30, 120, 64)


def icon_shade(x, y):
    px = (0.0, 0.0, 0.0, 0.0)
    # Soft shadow under the tile.
    d = rounded_rect(x, y, 20, 26, 238, 244, 44)
    if d < 8:
        px = over(px, (0, 0, 0), 0.22 * min(1.0, (8 - d) / 8))
    tile = rounded_rect(x, y, 16, 16, 240, 240, 44)
    if tile <= 0:
        t = (y - 16) / 224
        px = over(px, mix(TILE_TOP, TILE_BOTTOM, t), 1.0)
        # Glossy upper half.
        if y < 120:
            px = over(px, WHITE, 0.10 * (1 - (y - 16) / 104))
    # The sheet with a folded corner.
    sheet_pts = [(70, 48), (160, 48), (192, 80), (192, 208), (70, 208)]
    if polygon_inside(x, y, [(p[0] + 4, p[1] + 5) for p in sheet_pts]):
        px = over(px, (0, 0, 0), 0.20)
    if polygon_inside(x, y, sheet_pts):
        px = over(px, SHEET, 1.0)
        if polygon_inside(x, y, [(160, 48), (160, 80), (192, 80)]):
            px = over(px, SHEET_SHADE, 1.0)
        for i, ly in enumerate((98, 118, 138, 158)):
            right = 170 - (40 if i == 3 else 0)
            if 88 <= x <= right and ly <= y <= ly + 8:
                px = over(px, LINE, 1.0)
    # Round badge with a downward arrow: "install".
    bd = math.hypot(x - 182, y - 186)
    if bd <= 44:
        px = over(px, WHITE, 1.0)
    if bd <= 38:
        px = over(px, mix(BADGE, BADGE_DARK, (y - 148) / 76), 1.0)
        arrow = [(174, 160), (190, 160), (190, 184), (204, 184), (182, 208), (160, 184), (174, 184)]
        if polygon_inside(x, y, arrow):
            px = over(px, WHITE, 1.0)
    return px


# --- palette and XPM ------------------------------------------------------------

def median_cut(colours, limit):
    """Reduces a list of (r, g, b) to at most `limit` representatives."""
    boxes = [list(colours)]
    while len(boxes) < limit:
        boxes.sort(key=lambda b: -len(b))
        best = None
        for i, box in enumerate(boxes):
            if len(set(box)) < 2:
                continue
            ranges = [max(c[k] for c in box) - min(c[k] for c in box) for k in range(3)]
            span = max(ranges)
            if best is None or span * len(box) > best[0]:
                best = (span * len(box), i, ranges.index(span))
        if best is None:
            break
        _, i, axis = best
        box = sorted(boxes.pop(i), key=lambda c: c[axis])
        mid = len(box) // 2
        boxes += [box[:mid], box[mid:]]
    return [tuple(round(sum(c[k] for c in b) / len(b)) for k in range(3)) for b in boxes]


CHARS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@$%&*=-;:,<>~^"


def write_xpm(path, name, rows, limit):
    pixels = [p for row in rows for p in row if p[3] >= 0.5]
    opaque = [tuple(int(round(v)) for v in p[:3]) for p in pixels]
    palette = median_cut(opaque, limit)
    cache = {}

    def nearest(c):
        if c not in cache:
            cache[c] = min(range(len(palette)),
                           key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))
        return cache[c]

    has_clear = any(p[3] < 0.5 for row in rows for p in row)
    codes = [CHARS[i // len(CHARS)] + CHARS[i % len(CHARS)] for i in range(len(palette) + 1)]
    clear = codes[len(palette)]
    lines = []
    for row in rows:
        out = []
        for p in row:
            if p[3] < 0.5:
                out.append(clear)
            else:
                out.append(codes[nearest(tuple(int(round(v)) for v in p[:3]))])
        lines.append("".join(out))
    height, width = len(rows), len(rows[0])
    colours = len(palette) + (1 if has_clear else 0)
    with open(path, "w", encoding="ascii") as f:
        f.write("/* XPM */\n")
        f.write("/* Generated by make_pictures.py in this folder; edit that, not this. */\n")
        f.write(f"static const char* const {name}[] = {{\n")
        f.write(f'"{width} {height} {colours} 2",\n')
        for i, c in enumerate(palette):
            f.write(f'"{codes[i]} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}",\n')
        if has_clear:
            f.write(f'"{clear} c None",\n')
        f.write(",\n".join(f'"{line}"' for line in lines))
        f.write("};\n")


def write_png(path, rows):
    """Writes rows of RGBA as an 8-bit RGBA PNG, without a time stamp."""
    def byte(v):
        return max(0, min(255, int(round(v))))

    # Colours are 0..255, coverage 0..1.
    raw = b"".join(b"\0" + bytes(byte(v) for p in row for v in (p[0], p[1], p[2], p[3] * 255))
                   for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    write_xpm(os.path.join(here, "side_picture.xpm"), "kSidePictureXpm",
              render(SIDE_W, SIDE_H, side_shade), 256)
    icon = render(ICON, ICON, icon_shade)
    write_xpm(os.path.join(here, "icon_picture.xpm"), "kIconPictureXpm", icon, 210)
    # The same emblem for the desktop (menus, the file manager's "Open with").
    write_png(os.path.join(here, "..", "..", "packaging", "desktop", "tavik-setup.png"), icon)


if __name__ == "__main__":
    main()
