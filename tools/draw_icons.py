#!/usr/bin/env python3
"""Draws Quillbox's pictures and writes them as icon files.

The pictures inside the windows are 32 x 32 pixels in the 16 standard colours: a 4-bit
bitmap with its transparency mask inside an ICO file, the form the caption bar, the vocal
indicator and the splash window expect; they go into resources/. The icon a desktop shows
for the program is drawn in shapes: written as an SVG and painted, smoothed, into PNGs of
16 to 256 pixels, all into desktop/icons/. The pictures of the splash and the main window are
also written as XPM rows into app/StartPictures.cpp. Given a folder as its one argument, it
writes everything there instead (the ICO files, StartPictures.cpp and an icons/ folder):

    python3 tools/draw_icons.py [folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32

# The standard 16-colour palette, in its usual order; the letters name them in the drawings.
PALETTE = [
    ("K", (0, 0, 0)),  # black
    ("M", (128, 0, 0)),  # maroon
    ("G", (0, 128, 0)),  # green
    ("O", (128, 128, 0)),  # olive
    ("N", (0, 0, 128)),  # navy
    ("P", (128, 0, 128)),  # purple
    ("T", (0, 128, 128)),  # teal
    ("S", (192, 192, 192)),  # silver
    ("D", (128, 128, 128)),  # dark grey
    ("R", (255, 0, 0)),  # red
    ("L", (0, 255, 0)),  # lime
    ("Y", (255, 255, 0)),  # yellow
    ("B", (0, 0, 255)),  # blue
    ("F", (255, 0, 255)),  # fuchsia
    ("A", (0, 255, 255)),  # aqua
    ("W", (255, 255, 255)),  # white
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}


class Canvas:
    """A 32 x 32 picture; None marks a transparent pixel."""

    def __init__(self):
        self.pixels = [[None] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = INDEX[colour]

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y0, colour)
        self.line(x0, y1, x1, y1, colour)
        self.line(x0, y0, x0, y1, colour)
        self.line(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.dot(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, fill, outline=None):
        """Fills the pixels whose centres lie inside the polygon, then draws its edges."""
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.dot(x, y, fill)
        if outline:
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                self.line(round(ax), round(ay), round(bx), round(by), outline)

    def shape(self, x0, y0, rows, fill, outline="K"):
        """Paints a shape given as rows of '#' and draws a one-pixel outline around it.

        A one-pixel gap between two parts of a shape becomes an outline line, which is how
        fingers and folds are told apart.
        """
        cells = set()
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    cells.add((x0 + dx, y0 + dy))
        for x, y in cells:
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) not in cells:
                    self.dot(nx, ny, outline)
        for x, y in cells:
            self.dot(x, y, fill)

    def art(self, x0, y0, rows):
        """Paints rows of palette letters; '.' leaves a pixel as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ".":
                    self.dot(x0 + dx, y0 + dy, ch)


def inside(points, px, py):
    result = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > py) != (by > py):
            cross = ax + (py - ay) * (bx - ax) / (by - ay)
            if px < cross:
                result = not result
    return result


def ico_bytes(canvas):
    """The ICO file of one 32 x 32 4-bit picture: directory, bitmap header, palette, colour
    bits and AND mask (1 = transparent), both bottom-up."""
    mask_row_bytes = 4  # 32 bits, already a multiple of four bytes
    colour_bits = bytearray()
    mask_bits = bytearray()
    for y in reversed(range(SIZE)):
        row = canvas.pixels[y]
        for x in range(0, SIZE, 2):
            hi = row[x] if row[x] is not None else 0
            lo = row[x + 1] if row[x + 1] is not None else 0
            colour_bits.append((hi << 4) | lo)
        mask = 0
        for x in range(SIZE):
            if row[x] is None:
                mask |= 1 << (SIZE - 1 - x)
        mask_bits += mask.to_bytes(mask_row_bytes, "big")
    palette = bytearray()
    for _, (r, g, b) in PALETTE:
        palette += bytes((b, g, r, 0))
    image_size = len(colour_bits) + len(mask_bits)
    header = struct.pack(
        "<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, image_size, 0, 0, 16, 0
    )
    body = header + palette + colour_bits + mask_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(body), 6 + 16)
    return directory + entry + body


def xpm_rows(canvas):
    """The picture as the rows of an XPM image: a header, one colour per palette letter used
    ("." for transparent) and 32 rows of letters."""
    used = sorted({v for row in canvas.pixels for v in row if v is not None})
    colours = ['". c None"'] + [
        '"%s c #%02X%02X%02X"' % ((PALETTE[i][0],) + PALETTE[i][1]) for i in used
    ]
    rows = [
        '"' + "".join("." if v is None else PALETTE[v][0] for v in row) + '"'
        for row in canvas.pixels
    ]
    return ['"%d %d %d 1"' % (SIZE, SIZE, len(colours))] + colours + rows


# The pictures the splash and the main window show, compiled into the program as XPM rows by
# write_start_pictures, by their names in StartPicture.
START_PICTURES = (
    ("App", "app.ico"),
    ("FolderNew", "folder_new.ico"),
    ("FolderOpen", "folder_open.ico"),
    ("FolderDelete", "folder_delete.ico"),
    ("WindowMinimize", "window_minimize.ico"),
    ("WindowHelp", "window_help.ico"),
    ("WindowMacro", "window_macro.ico"),
    ("Envelope", "envelope.ico"),
    ("Continue", "continue.ico"),
)


def write_start_pictures(path):
    """app/StartPictures.cpp: the pictures of START_PICTURES as XPM arrays."""
    out = [
        "// Written by tools/draw_icons.py from the drawings of the icon files; run it again",
        "// rather than editing this file.",
        "// clang-format off",
        '#include "app/StartPictures.h"',
        "",
        "#include <QPixmap>",
        "",
        "namespace qb {",
        "namespace {",
        "",
    ]
    for name, file in START_PICTURES:
        out.append("const char* const xpm%s[] = {" % name)
        out += ["    %s," % row for row in xpm_rows(PICTURES[file]())]
        out += ["};", ""]
    out += [
        "} // namespace",
        "",
        "QIcon startPicture(StartPicture picture) {",
        "    switch (picture) {",
    ]
    for name, _ in START_PICTURES:
        out.append("    case StartPicture::%s: return QIcon(QPixmap(xpm%s));" % (name, name))
    out += ["    }", "    return {};", "}", "", "} // namespace qb", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


# --- the pictures -------------------------------------------------------------------------


def sheet(c, x0, y0, x1, y1, paper="W", corner=0):
    """A sheet of paper with a black edge; corner > 0 folds its top right corner down, so
    that what lies behind shows through where the corner was."""
    cut = [
        (x, y0 + i) for i in range(corner) for x in range(x1 - corner + 1 + i, x1 + 1)
    ]
    behind = {(x, y): c.pixels[y][x] for x, y in cut}
    c.fill(x0, y0, x1, y1, paper)
    c.frame(x0, y0, x1, y1, "K")
    if corner:
        for (x, y), value in behind.items():
            c.pixels[y][x] = value
        c.line(x1 - corner, y0, x1, y0 + corner, "K")
        c.line(x1 - corner, y0, x1 - corner, y0 + corner, "K")
        c.line(x1 - corner, y0 + corner, x1, y0 + corner, "K")
        for i in range(1, corner):
            for x in range(x1 - corner + 1, x1 - corner + i):
                c.dot(x, y0 + i, "S")


def stack(c, written=False):
    """Three sheets, one behind the other, blank or covered with writing."""
    sheet(c, 13, 1, 29, 22, paper="S")
    if written:
        writing(c, 26, 3, 28, 20, "N", [[3], [2], [3], [1], [3], [2], [3], [2], [3]])
    sheet(c, 9, 4, 25, 25, paper="S")
    if written:
        writing(c, 22, 6, 24, 24, "N", [[3], [2], [3], [3], [1], [3], [2], [3], [3], [2]])
    sheet(c, 4, 8, 21, 30, corner=5)
    if written:
        # The folded corner leaves the first lines shorter.
        writing(c, 6, 11, 14, 13, "N", [[4, 3, 3], [3, 5, 4]])
        writing(
            c,
            6,
            15,
            19,
            28,
            "N",
            [[6, 2, 3], [2, 4, 5], [5, 3], [3, 3, 4], [4, 6], [6, 3, 2], [3, 4]],
        )


def writing(c, x0, y0, x1, y1, colour, lengths, step=2):
    """Lines of handwriting: runs of ink of the given lengths with gaps between words."""
    y = y0
    for words in lengths:
        x = x0
        for n in words:
            if x > x1:
                break
            c.line(x, y, min(x1, x + n - 1), y, colour)
            x += n + 1
        y += step
        if y > y1:
            break


def draw_folder_new():
    c = Canvas()
    stack(c)
    return c


def draw_folder_open():
    c = Canvas()
    stack(c, written=True)
    return c


HAND = [
    "#######...........",
    "#######...........",
    "###########.......",
    "#################.",
    "###########.......",
    "##################",
    "###########.......",
    "################..",
    "###########.......",
    "##############....",
    "#########.........",
    "##########........",
    "...########.......",
    ".....#######......",
]


def draw_folder_delete():
    c = Canvas()
    # The sleeve and the open hand, fingers stretched out: it has just let go.
    c.fill(0, 1, 3, 13, "B")
    c.line(0, 0, 4, 0, "K")
    c.line(0, 14, 4, 14, "K")
    c.line(4, 0, 4, 14, "K")
    c.shape(5, 1, HAND, "W")
    c.line(8, 3, 8, 9, "S")
    # The sheet falling away, tilted, under the trace of its fall.
    for x in (13, 18, 23):
        c.line(x, 17, x, 18, "S")
    c.polygon([(10, 21), (23, 18), (26, 29), (13, 31)], "W", "K")
    writing(c, 14, 23, 22, 28, "D", [[3, 4], [5, 2], [2, 5]], step=2)
    return c


def key(c):
    """A raised grey key cap, lit from the top left."""
    c.fill(2, 2, 29, 29, "S")
    c.frame(1, 1, 30, 30, "K")
    c.line(2, 2, 28, 2, "W")
    c.line(2, 2, 2, 28, "W")
    c.line(3, 3, 27, 3, "W")
    c.line(3, 3, 3, 27, "W")
    c.line(2, 29, 29, 29, "D")
    c.line(29, 2, 29, 29, "D")
    c.line(3, 28, 28, 28, "D")
    c.line(28, 3, 28, 28, "D")


def draw_window_minimize():
    c = Canvas()
    key(c)
    for i in range(8):
        c.line(8 + i, 11 + i, 23 - i, 11 + i, "K")
    c.fill(8, 21, 23, 22, "K")
    return c


def draw_window_help():
    c = Canvas()
    key(c)
    # An open book: the cover shows under two pages that meet at the spine.
    c.polygon([(5, 9), (15.5, 11), (27, 9), (27, 23), (15.5, 25), (5, 23)], "N")
    c.polygon([(6, 8), (15, 10), (15, 22), (6, 20)], "W", "K")
    c.polygon([(16, 10), (25, 8), (25, 20), (16, 22)], "W", "K")
    for i, y in enumerate(range(12, 20, 2)):
        c.line(8, y - 1 + (1 if i else 0), 13, y, "D")
        c.line(18, y, 23, y - 1 + (1 if i else 0), "D")
    return c


def draw_window_macro():
    c = Canvas()
    key(c)
    # A notepad on its spiral.
    c.fill(9, 8, 22, 25, "Y")
    c.frame(8, 7, 23, 26, "K")
    c.line(9, 25, 22, 25, "O")
    for x in (10, 13, 16, 19, 22):
        c.line(x - 1, 5, x - 1, 8, "K")
        c.dot(x, 5, "K")
        c.dot(x, 6, "D")
    for y in range(11, 24, 3):
        c.line(10, y, 21, y, "B")
    c.line(12, 8, 12, 25, "R")
    return c


def envelope(c, x0, y0, x1, y1):
    """An envelope seen from the back: its body and the two side folds."""
    c.fill(x0, y0, x1, y1, "W")
    c.frame(x0, y0, x1, y1, "K")
    mid = (x0 + x1) // 2
    c.line(x0 + 1, y1 - 1, mid, y0 + (y1 - y0) * 3 // 5, "D")
    c.line(x1 - 1, y1 - 1, mid + 1, y0 + (y1 - y0) * 3 // 5, "D")


def draw_mail06():
    c = Canvas()
    # Closed and empty: the flap lies down over the back.
    envelope(c, 1, 7, 30, 25)
    c.polygon([(1.5, 7.5), (30.5, 7.5), (16, 18.5)], "S")
    c.line(1, 7, 15, 18, "K")
    c.line(30, 7, 16, 18, "K")
    return c


def letter_in_envelope(c):
    """An open envelope, its flap up, with a sheet pulled half out of it."""
    c.polygon([(1, 14), (15.5, 4), (31, 14)], "S", "K")
    sheet(c, 6, 2, 25, 22)
    c.fill(1, 14, 30, 29, "W")
    c.frame(1, 14, 30, 29, "K")
    # The pocket's edge, dipping to the middle.
    c.line(2, 15, 15, 22, "D")
    c.line(29, 15, 16, 22, "D")


def draw_envelope():
    c = Canvas()
    letter_in_envelope(c)
    writing(c, 8, 5, 23, 13, "N", [[5, 4, 4], [3, 6, 3], [6, 3, 4], [4, 5], [3, 3, 5]])
    return c


def draw_mail09():
    c = Canvas()
    letter_in_envelope(c)
    # The sound mark: a note and the waves it sends out.
    c.art(
        8,
        3,
        [
            "....KK..",
            "....KKK.",
            "....K.KK",
            "....K..K",
            "....K..K",
            "....K.K.",
            ".KKKK...",
            "KKKKK...",
            "KKKK....",
            ".KK.....",
        ],
    )
    for x, y in [(15, 6), (16, 7), (16, 8), (16, 9), (15, 10)]:
        c.dot(x, y, "R")
    for x, y in [(18, 3), (19, 4), (20, 5), (20, 6), (20, 7), (20, 8), (20, 9), (20, 10),
                 (19, 11), (18, 12)]:
        c.dot(x, y, "R")
    return c


def draw_continue():
    c = Canvas()
    tick = [(2, 16), (7, 11), (12, 16), (25, 3), (30, 8), (12, 27)]
    c.polygon(tick, "L", "G")
    c.line(3, 17, 12, 26, "G")
    c.line(12, 27, 30, 9, "K")
    return c


def draw_app():
    c = Canvas()
    # The notebook: a ruled page on a spiral.
    c.fill(6, 4, 24, 30, "W")
    c.frame(5, 3, 25, 31, "K")
    c.line(6, 30, 24, 30, "S")
    c.line(24, 4, 24, 30, "S")
    for y in range(8, 30, 3):
        c.line(6, y, 23, y, "A")
    c.line(10, 4, 10, 29, "R")
    for y in range(5, 31, 4):
        c.line(3, y, 6, y, "K")
        c.dot(3, y + 1, "D")
    writing(c, 12, 8, 22, 17, "N", [[3, 4], [5, 3], [2, 4, 2]], step=3)
    # The quill, its nib on the page.
    nib = (11.5, 24.5)
    tip = (30.5, 0.5)
    ax, ay = nib
    bx, by = tip
    length = math.hypot(bx - ax, by - ay)
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (length * length)
            if t < 0 or t > 1:
                continue
            dist = abs((px - ax) * (by - ay) - (py - ay) * (bx - ax)) / length
            if t < 0.3:
                half = 0.9
            else:
                half = 0.9 + 4.2 * math.sin(math.pi * (t - 0.3) / 0.72)
            if dist > half:
                continue
            if t < 0.12:
                colour = "K"
            elif t < 0.3:
                colour = "D"
            elif dist < 0.75:
                colour = "D"
            elif dist > half - 1.1:
                colour = "K"
            else:
                colour = "W" if (px - ax) * (by - ay) - (py - ay) * (bx - ax) < 0 else "S"
            c.dot(x, y, colour)
    return c


# The five buttons of the recorder, shown at half size: every edge lies on an even pixel, so the
# halved picture stays sharp.


def shadowed(draw):
    """The shape in black over its own dark grey shadow, two pixels down and right."""
    c = Canvas()
    draw(c, 2, "D")
    draw(c, 0, "K")
    return c


def draw_wave_rewind():
    # A bar, then two triangles pointing back to it.
    def draw(c, d, colour):
        c.fill(4 + d, 6 + d, 7 + d, 25 + d, colour)
        for i in range(5):
            for x0 in (8, 18):
                c.fill(x0 + 2 * i + d, 14 - 2 * i + d, x0 + 1 + 2 * i + d, 17 + 2 * i + d, colour)

    return shadowed(draw)


def draw_wave_play():
    def draw(c, d, colour):
        for i in range(6):
            c.fill(10 + 2 * i + d, 4 + 2 * i + d, 11 + 2 * i + d, 27 - 2 * i + d, colour)

    return shadowed(draw)


def draw_wave_pause():
    def draw(c, d, colour):
        c.fill(8 + d, 6 + d, 13 + d, 25 + d, colour)
        c.fill(18 + d, 6 + d, 23 + d, 25 + d, colour)

    return shadowed(draw)


def draw_wave_stop():
    def draw(c, d, colour):
        c.fill(8 + d, 8 + d, 23 + d, 23 + d, colour)

    return shadowed(draw)


def draw_wave_record():
    c = Canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            # A disc drawn in 2 x 2 blocks.
            bx, by = x // 2 * 2 + 1, y // 2 * 2 + 1
            d = math.hypot(bx - 15.5, by - 15.5)
            if d <= 9:
                c.dot(x, y, "R")
            elif d <= 11:
                c.dot(x, y, "M")
    return c


PICTURES = {
    "app.ico": draw_app,
    "folder_new.ico": draw_folder_new,
    "folder_open.ico": draw_folder_open,
    "folder_delete.ico": draw_folder_delete,
    "window_minimize.ico": draw_window_minimize,
    "window_help.ico": draw_window_help,
    "window_macro.ico": draw_window_macro,
    "mail06.ico": draw_mail06,
    "mail09.ico": draw_mail09,
    "envelope.ico": draw_envelope,
    "continue.ico": draw_continue,
    "wave_rewind.ico": draw_wave_rewind,
    "wave_play.ico": draw_wave_play,
    "wave_pause.ico": draw_wave_pause,
    "wave_stop.ico": draw_wave_stop,
    "wave_record.ico": draw_wave_record,
}


# --- the desktop icon -----------------------------------------------------------------------
#
# A ruled notebook page on its spiral with a quill laid across it, drawn on a 256-unit square as
# a list of filled shapes, each a closed outline of points with a colour and an opacity; later
# shapes cover earlier ones. The SVG and every PNG are written from the same list.

ICON_ID = "org.quillbox.Quillbox"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
UNITS = 256.0


def rounded_rect(x0, y0, x1, y1, r, steps=6):
    """The outline of a rectangle whose corners are quarter circles of radius r."""
    points = []
    corners = (
        (x1 - r, y0 + r, -90),
        (x1 - r, y1 - r, 0),
        (x0 + r, y1 - r, 90),
        (x0 + r, y0 + r, 180),
    )
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def disc(cx, cy, r, steps=20):
    return [
        (cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
        for i in range(steps)
    ]


def along(nib, tip, t, side):
    """The point at t (0 at the nib, 1 at the tip) of the quill's axis, moved side units
    square to it (positive to the right of the way from nib to tip)."""
    (ax, ay), (bx, by) = nib, tip
    length = math.hypot(bx - ax, by - ay)
    nx, ny = -(by - ay) / length, (bx - ax) / length
    return (ax + (bx - ax) * t + nx * side, ay + (by - ay) * t + ny * side)


def vane(nib, tip, width, t0, t1, grow, sides=(-1, 1), steps=24):
    """The outline of the quill between t0 and t1, width(t) wide on each side, grown by grow."""
    ts = [t0 + (t1 - t0) * i / steps for i in range(steps + 1)]
    left = [along(nib, tip, t, sides[0] * (width(t) + grow)) for t in ts]
    right = [along(nib, tip, t, sides[1] * (width(t) + grow)) for t in reversed(ts)]
    return left + right


def feather_width(t):
    """The half width of the feather: thin at the nib, widest two thirds up, a point at the
    tip."""
    if t < 0.2:
        return 2.0 + 2.0 * t / 0.2
    u = (t - 0.2) / 0.8
    return 4.0 + 24.0 * math.sin(math.pi * u**0.8) * (1 - 0.15 * u)


def app_icon_shapes(small=False):
    """The picture; small draws it for 24 pixels and less, where a line must be most of a pixel
    wide to show: a thicker edge, fewer and heavier rules and rings, no writing."""
    ink = (46, 52, 64)
    edge = 12 if small else 6
    shapes = []
    # The page's shadow, its dark edge and the paper.
    shapes.append((rounded_rect(50, 26, 222, 244, 16), ink, 0.25))
    shapes.append((rounded_rect(38, 14, 214, 238, 16), ink, 1.0))
    paper = rounded_rect(38 + edge, 14 + edge, 214 - edge, 238 - edge, 11)
    shapes.append((paper, (255, 252, 240), 1.0))
    # The rules and the margin.
    rule, step = (10, 44) if small else (4, 24)
    for y in range(66, 220, step):
        shapes.append((rounded_rect(60, y, 200, y + rule, 1.5, 2), (140, 180, 224), 1.0))
    shapes.append((rounded_rect(88, 20, 88 + rule + 1, 232, 1.5, 2), (224, 102, 102), 1.0))
    # Three lines of writing on the first rules.
    lines_of_writing = (
        (58, ((100, 132), (140, 170))),
        (82, ((100, 118), (126, 160))),
        (106, ((100, 140),)),
    )
    for y, words in () if small else lines_of_writing:
        for x0, x1 in words:
            shapes.append((rounded_rect(x0, y, x1, y + 5, 2.5, 3), (43, 76, 140), 1.0))
    # The spiral: a punched hole and a ring through it for each turn.
    ring, step = (18, 48) if small else (10, 30)
    for y in range(38, 232 - ring, step):
        shapes.append((disc(62, y + ring / 2, ring * 0.6), ink, 1.0))
        shapes.append((rounded_rect(22, y, 66, y + ring, ring / 2, 4), (94, 104, 122), 1.0))
        if not small:
            shapes.append((rounded_rect(26, y + 2, 60, y + 5, 1.5, 2), (200, 206, 216), 1.0))
    # The quill, its nib on the page: a dark edge, the vane, its shaded half, the shaft, the nib.
    nib, tip = (112, 204), (240, 12)
    shapes.append((vane(nib, tip, feather_width, 0.0, 1.0, edge - 1.0), ink, 1.0))
    shapes.append((vane(nib, tip, feather_width, 0.04, 0.985, 0.0), (250, 247, 238), 1.0))
    shade = vane(nib, tip, feather_width, 0.2, 0.985, 0.0, sides=(0, 1))
    shapes.append((shade, (214, 208, 194), 1.0))
    shaft_width = 6.0 if small else 2.2
    shaft = vane(nib, tip, lambda t: shaft_width * (1 - t) + 0.6, 0.12, 0.95, 0.0)
    shapes.append((shaft, (120, 108, 92), 1.0))
    shapes.append((vane(nib, tip, lambda t: 4.0 * t / 0.16, 0.0, 0.16, 0.0), ink, 1.0))
    return shapes


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg_text(shapes):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
    ]
    for points, colour, opacity in shapes:
        d = "M" + " L".join("%.2f %.2f" % p for p in points) + " Z"
        extra = "" if opacity == 1.0 else ' fill-opacity="%g"' % opacity
        lines.append('  <path d="%s" fill="%s"%s/>' % (d, hex_colour(colour), extra))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def paint(shapes, size, subrows=8):
    """The picture at size x size pixels as RGBA rows. Each shape covers a pixel by the share of
    its area inside the outline: exactly along each of subrows lines across the pixel."""
    scale = size / UNITS
    rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for points, colour, opacity in shapes:
        pts = [(x * scale, y * scale) for x, y in points]
        edges = list(zip(pts, pts[1:] + pts[:1]))
        cover = [0.0] * (size * size)
        ys = [p[1] for p in pts]
        first = max(0, int(min(ys) * subrows))
        last = min(size * subrows - 1, int(max(ys) * subrows) + 1)
        for sub in range(first, last + 1):
            y = (sub + 0.5) / subrows
            crossings = sorted(
                ax + (y - ay) * (bx - ax) / (by - ay)
                for (ax, ay), (bx, by) in edges
                if (ay > y) != (by > y)
            )
            row = int(y) * size
            for a, b in zip(crossings[0::2], crossings[1::2]):
                a, b = max(a, 0.0), min(b, float(size))
                if a >= b:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    cover[row + ia] += (b - a) / subrows
                    continue
                cover[row + ia] += (ia + 1 - a) / subrows
                for x in range(ia + 1, min(ib, size)):
                    cover[row + x] += 1.0 / subrows
                if ib < size:
                    cover[row + ib] += (b - ib) / subrows
        r, g, b = (c / 255.0 for c in colour)
        for i, c in enumerate(cover):
            if c <= 0:
                continue
            a = min(c, 1.0) * opacity
            px = rgba[i]
            out_a = a + px[3] * (1 - a)
            for k, v in enumerate((r, g, b)):
                px[k] = (v * a + px[k] * px[3] * (1 - a)) / out_a
            px[3] = out_a
    return [rgba[y * size : (y + 1) * size] for y in range(size)]


def png_bytes(rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(round(max(0.0, min(1.0, v)) * 255) for v in px)

    def chunk(kind, data):
        crc = struct.pack(">I", zlib.crc32(kind + data))
        return struct.pack(">I", len(data)) + kind + data + crc

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + chunk(b"IEND", b"")
    )


def write_desktop_icons(out):
    os.makedirs(os.path.join(out, "scalable"), exist_ok=True)
    with open(os.path.join(out, "scalable", ICON_ID + ".svg"), "w") as f:
        f.write(svg_text(app_icon_shapes()))
    for size in ICON_SIZES:
        os.makedirs(os.path.join(out, str(size)), exist_ok=True)
        with open(os.path.join(out, str(size), ICON_ID + ".png"), "wb") as f:
            f.write(png_bytes(paint(app_icon_shapes(small=size <= 24), size)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, os.pardir, "resources")
    icons = os.path.join(here, os.pardir, "desktop", "icons")
    start = os.path.join(here, os.pardir, "app", "StartPictures.cpp")
    if len(sys.argv) > 1:
        out = sys.argv[1]
        icons = os.path.join(out, "icons")
        start = os.path.join(out, "StartPictures.cpp")
    for name, draw in PICTURES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(ico_bytes(draw()))
    write_desktop_icons(icons)
    write_start_pictures(start)


if __name__ == "__main__":
    main()
