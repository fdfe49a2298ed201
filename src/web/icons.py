"""vexlin's icon, drawn in the screen's own colours: a beam, yellow on the
text mode's blue, widened between two white lenses. The same few shapes
make the SVG and the PNGs of any size, written here as palette PNGs of two
bits a pixel, a few hundred bytes each."""

import struct
import zlib

# The text mode's blue, yellow and white (textColourRgb in terminal/terminal_style).
BLUE, YELLOW, WHITE = "#0000aa", "#ffff55", "#ffffff"
SIDE = 16
# Convex shapes on a square of SIDE units, each of one colour, drawn in order.
SHAPES = [
    (YELLOW, [(0, 7), (5, 7), (5, 9), (0, 9)]),  # the narrow beam coming in
    (YELLOW, [(6, 7), (12, 3), (12, 13), (6, 9)]),  # widening
    (YELLOW, [(13, 3), (16, 3), (16, 13), (13, 13)]),  # the wide beam going out
    (WHITE, [(5, 5), (6, 5), (6, 11), (5, 11)]),  # the input lens
    (WHITE, [(12, 2), (13, 2), (13, 14), (12, 14)]),  # the output lens
]


def svg():
    paths = "".join(
        '<path fill="%s" d="M%sZ"/>' % (colour, "L".join("%d %d" % point for point in points))
        for colour, points in SHAPES
    )
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d">'
        '<rect width="%d" height="%d" fill="%s"/>%s</svg>\n' % (SIDE, SIDE, SIDE, SIDE, BLUE, paths)
    )


def _span(points, y):
    """Where the horizontal line at y crosses the convex shape, or None."""
    crossings = []
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if y0 != y1 and min(y0, y1) <= y <= max(y0, y1):
            crossings.append(x0 + (x1 - x0) * (y - y0) / (y1 - y0))
    return (min(crossings), max(crossings)) if crossings else None


def png(size):
    """The icon as a PNG of size x size pixels, each pixel the colour of the
    shape under its centre."""
    palette = [BLUE, YELLOW, WHITE]
    scale = SIDE / size
    raw = bytearray()
    for row in range(size):
        pixels = [0] * size
        for colour, points in SHAPES:
            span = _span(points, (row + 0.5) * scale)
            if span is None:
                continue
            first = max(0, int(span[0] / scale + 0.5))
            last = min(size, int(span[1] / scale + 0.5))
            pixels[first:last] = [palette.index(colour)] * (last - first)
        raw.append(0)  # no filter
        for at in range(0, size, 4):
            group = pixels[at : at + 4] + [0] * (4 - len(pixels[at : at + 4]))
            raw.append(group[0] << 6 | group[1] << 4 | group[2] << 2 | group[3])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    colours = b"".join(bytes.fromhex(colour[1:]) for colour in palette)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 2, 3, 0, 0, 0))
        + chunk(b"PLTE", colours)
        + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + chunk(b"IEND", b"")
    )
