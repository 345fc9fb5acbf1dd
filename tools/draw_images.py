#!/usr/bin/env python3
"""Draws the library's bitmaps, icons and images into a folder.

Usage: draw_images.py OUTDIR

Everything is drawn from code with the standard library only, so the
resources are reproducible and no picture is kept in the repository.
"""
import math
import os
import struct
import sys
import zlib


class Canvas:
    """RGBA canvas with coverage-based (anti-aliased) shapes."""

    def __init__(self, width, height, color):
        self.width = width
        self.height = height
        self.px = [[list(color) + [255] for _ in range(width)] for _ in range(height)]

    def blend(self, x, y, color, alpha):
        if 0 <= x < self.width and 0 <= y < self.height and alpha > 0:
            alpha = min(alpha, 1.0)
            p = self.px[y][x]
            for i in range(3):
                p[i] = round(p[i] * (1 - alpha) + color[i] * alpha)

    def rect(self, x0, y0, x1, y1, color):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.blend(x, y, color, 1.0)

    def coverage(self, inside, samples=4):
        """Yields (x, y, fraction of the pixel for which inside(fx, fy) holds)."""
        step = 1.0 / samples
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    yield x, y, hits / (samples * samples)

    def shape(self, inside, color):
        for x, y, a in list(self.coverage(inside)):
            self.blend(x, y, color, a)


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def segment(x0, y0, x1, y1, half_width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return inside


def write_bmp24(canvas, path):
    """Bottom-up 24-bit BMP with rows padded to four bytes."""
    row_size = (canvas.width * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b, _ = canvas.px[y][x]
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0,
                       len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


def png_bytes(canvas):
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def write_png(canvas, path):
    with open(path, 'wb') as f:
        f.write(png_bytes(canvas))


def write_ico(canvases, path):
    """Icon file with one 32-bit BGRA image (plus AND mask) per canvas."""
    images = []
    for c in canvases:
        xor = bytearray()
        for y in range(c.height - 1, -1, -1):
            for x in range(c.width):
                r, g, b, a = c.px[y][x]
                xor += bytes((b, g, r, a))
        # AND mask: set (transparent) where the pixel has no alpha at all, for
        # the system's drawing paths that ignore the alpha channel.
        mask_row = ((c.width + 31) // 32) * 4
        and_mask = bytearray(mask_row * c.height)
        for row, y in enumerate(range(c.height - 1, -1, -1)):
            for x in range(c.width):
                if c.px[y][x][3] == 0:
                    and_mask[row * mask_row + x // 8] |= 0x80 >> (x % 8)
        and_mask = bytes(and_mask)
        header = struct.pack('<IiiHHIIiiII', 40, c.width, c.height * 2, 1, 32, 0,
                             len(xor) + len(and_mask), 0, 0, 0, 0)
        images.append((c, header + xor + and_mask))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in images:
        out += struct.pack('<BBBBHHII', c.width % 256, c.height % 256, 0, 0, 1, 32,
                           len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


def toolbar_bitmap():
    """16x16 picture of the page object: the trigger button (light square with
    three dark bars) in the upper left, the search field with a magnifier below."""
    c = Canvas(16, 16, (192, 192, 192))
    c.rect(1, 1, 8, 8, (236, 236, 236))
    for y in (2, 4, 6):
        c.rect(2, y, 7, y + 1, (64, 64, 64))
    c.rect(1, 9, 15, 15, (255, 255, 255))
    c.shape(ring(4.5, 11.6, 2.4, 1.3), (96, 96, 96))
    c.shape(segment(6.3, 13.4, 7.9, 14.9, 0.7), (96, 96, 96))
    return c


def search_icon():
    """21x21 light-grey magnifier on white: ring upper left, handle to the
    lower right corner."""
    c = Canvas(21, 21, (255, 255, 255))
    grey = (190, 190, 190)
    c.shape(ring(8.0, 8.0, 6.6, 4.6), grey)
    c.shape(segment(12.6, 12.6, 19.6, 19.6, 1.5), grey)
    return c


class IconCanvas(Canvas):
    """Canvas that starts transparent and composites shapes over what is there,
    so icons keep a real alpha channel."""

    def __init__(self, width, height):
        super().__init__(width, height, (0, 0, 0))
        for row in self.px:
            for p in row:
                p[3] = 0

    def blend(self, x, y, color, alpha):
        if 0 <= x < self.width and 0 <= y < self.height and alpha > 0:
            alpha = min(alpha, 1.0)
            p = self.px[y][x]
            below = p[3] / 255.0
            out = alpha + below * (1 - alpha)
            for i in range(3):
                p[i] = round((color[i] * alpha + p[i] * below * (1 - alpha)) / out)
            p[3] = round(out * 255)


def polygon(points):
    """Inside test of a closed polygon (even-odd rule)."""
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def outlined(c, points, fill, line):
    """A polygon filled with one colour, with a one-pixel outline in another."""
    c.shape(polygon(points), line)
    inner = [(x + (0.8 if x < cx else -0.8), y + (0.8 if y < cy else -0.8))
             for (x, y), cx, cy in ((p, sum(q[0] for q in points) / len(points),
                                     sum(q[1] for q in points) / len(points)) for p in points)]
    c.shape(polygon(inner), fill)


def web_site_icon():
    """16x16 house: red roof over a cream front with a brown door."""
    c = IconCanvas(16, 16)
    c.rect(11, 2, 13, 6, (120, 60, 40))
    outlined(c, [(2.5, 7.5), (13.5, 7.5), (13.5, 15.5), (2.5, 15.5)], (250, 240, 214),
             (110, 80, 50))
    c.rect(7, 10, 10, 15, (150, 95, 45))
    c.shape(polygon([(0, 8.5), (8, 0.5), (16, 8.5)]), (190, 40, 30))
    return c


def page_icon():
    """16x16 blank sheet with its top right corner folded over."""
    c = IconCanvas(16, 16)
    outlined(c, [(2.5, 0.5), (10, 0.5), (13.5, 4), (13.5, 15.5), (2.5, 15.5)],
             (255, 255, 255), (110, 110, 120))
    c.shape(polygon([(9.5, 0.8), (13.2, 4.5), (9.5, 4.5)]), (200, 200, 210))
    c.shape(segment(9.6, 1.0, 9.6, 4.6, 0.5), (110, 110, 120))
    c.shape(segment(9.6, 4.6, 13.2, 4.6, 0.5), (110, 110, 120))
    return c


def folder_icon():
    """16x16 yellow folder with its tab on the upper left."""
    c = IconCanvas(16, 16)
    outlined(c, [(0.5, 2.5), (6, 2.5), (7.5, 4.5), (15.5, 4.5), (15.5, 14.5), (0.5, 14.5)],
             (230, 180, 60), (140, 100, 20))
    outlined(c, [(0.5, 6.5), (15.5, 6.5), (15.5, 14.5), (0.5, 14.5)],
             (250, 210, 90), (140, 100, 20))
    return c


def menu_root_icon():
    """16x16 blue hierarchy: a parent box on top joined by lines to two child
    boxes below."""
    c = IconCanvas(16, 16)
    blue, dark = (60, 120, 215), (30, 60, 140)
    c.rect(7, 5, 8, 9, dark)
    c.rect(3, 8, 13, 9, dark)
    c.rect(3, 8, 4, 11, dark)
    c.rect(12, 8, 13, 11, dark)
    for x0, y0, x1, y1 in ((4.5, 0.5, 10.5, 5.5), (0.5, 10.5, 6.5, 15.5),
                           (9.5, 10.5, 15.5, 15.5)):
        outlined(c, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], blue, dark)
    return c


def menu_item_icon():
    """16x16 small window: a blue title bar over a white client area with
    three grey lines of text."""
    c = IconCanvas(16, 16)
    outlined(c, [(0.5, 1.5), (15.5, 1.5), (15.5, 14.5), (0.5, 14.5)], (255, 255, 255),
             (90, 90, 110))
    c.rect(1, 2, 15, 5, (70, 120, 200))
    for y in (7, 9, 11):
        c.rect(3, y, 13 if y != 11 else 10, y + 1, (140, 140, 150))
    return c


def menu_item_warning_icon():
    """The menu item's window with a warning mark over its lower right: a
    yellow triangle with a dark outline and an exclamation mark."""
    c = menu_item_icon()
    outlined(c, [(10.5, 6.0), (16.0, 15.8), (5.0, 15.8)], (250, 200, 30), (120, 70, 0))
    c.rect(10, 9, 11, 13, (40, 30, 0))
    c.rect(10, 14, 11, 15, (40, 30, 0))
    return c


def check_box_icon(state):
    """16x16 check box of a tree item: a white 13x13 box with a grey frame;
    'on' holds a dark check mark, 'mixed' a dark filled square."""
    c = IconCanvas(16, 16)
    c.rect(1, 1, 14, 14, (120, 120, 130))
    c.rect(2, 2, 13, 13, (255, 255, 255))
    dark = (30, 30, 40)
    if state == 'on':
        c.shape(segment(4.0, 7.5, 6.5, 10.0, 0.9), dark)
        c.shape(segment(6.5, 10.0, 11.0, 4.5, 0.9), dark)
    elif state == 'mixed':
        c.rect(4, 4, 11, 11, dark)
    return c


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp24(toolbar_bitmap(), os.path.join(out, 'toolbar.bmp'))
    write_png(search_icon(), os.path.join(out, 'searchicon.png'))
    write_ico([web_site_icon()], os.path.join(out, 'website.ico'))
    write_ico([page_icon()], os.path.join(out, 'page.ico'))
    write_ico([folder_icon()], os.path.join(out, 'folder.ico'))
    write_ico([menu_root_icon()], os.path.join(out, 'menuroot.ico'))
    write_ico([menu_item_icon()], os.path.join(out, 'menuitem.ico'))
    write_ico([menu_item_warning_icon()], os.path.join(out, 'menuitemwarning.ico'))
    for state in ('off', 'on', 'mixed'):
        write_ico([check_box_icon(state)], os.path.join(out, 'check%s.ico' % state))


if __name__ == '__main__':
    main()
