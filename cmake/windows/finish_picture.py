"""The picture of the installer's finish page, drawn from Tavolin's icon.

    finish_picture.py RSVG_CONVERT ICON_SVG OUT_BMP

The installer's wizard wants a 164 x 314 BMP. rsvg-convert draws the picture
(the icon above a serial line's signal) as a PNG; this script decodes that
PNG and writes it as an uncompressed 24-bit BMP, which is all the conversion
takes, without an image package.
"""

import re
import struct
import subprocess
import sys
import zlib

WIDTH, HEIGHT = 164, 314
ICON_SIZE = 128
BACKGROUND = "#e4ebf0"


def picture_svg(icon):
    """The picture as SVG text, with the icon's own SVG placed in it."""
    icon = re.sub(r"<\?xml[^>]*\?>", "", icon).strip()
    tag = re.search(r"<svg\b[^>]*>", icon)
    if tag is None or "viewBox" not in tag.group(0):
        sys.exit("finish_picture.py: the icon has no <svg> with a viewBox")
    x = (WIDTH - ICON_SIZE) // 2
    placed = re.sub(r'\s(?:x|y|width|height)="[^"]*"', "", tag.group(0)).replace(
        "<svg", f'<svg x="{x}" y="56" width="{ICON_SIZE}" height="{ICON_SIZE}"', 1
    )
    icon = icon[: tag.start()] + placed + icon[tag.end() :]
    # A byte on the serial line between idle times, low bit first: the start
    # bit, 0x55 and the stop bit.
    levels = [1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1]
    step = (WIDTH - 20) / len(levels)
    high, low = 236, 256
    path = f"M10 {high if levels[0] else low}"
    for i, level in enumerate(levels):
        y = high if level else low
        path += f"V{y}H{10 + (i + 1) * step:.1f}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">'
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{BACKGROUND}"/>'
        f"{icon}"
        f'<path d="{path}" fill="none" stroke="#1d4e6e" stroke-width="4"/>'
        "</svg>"
    )


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """Width, height and RGBA rows of an 8-bit RGBA or RGB PNG, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("finish_picture.py: rsvg-convert wrote no PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"finish_picture.py: a PNG of depth {depth}, colour type {colour}")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(a, b, c)) & 0xFF
        rows.append(bytes(row) if channels == 4 else _with_alpha(row))
        previous = row
    return width, height, rows


def _with_alpha(row):
    return b"".join(bytes(row[i : i + 3]) + b"\xff" for i in range(0, len(row), 3))


def bmp(width, height, rows, background):
    """A 24-bit BMP, bottom-up, each pixel laid over the background colour."""
    back = [int(background[i : i + 2], 16) for i in (1, 3, 5)]
    padding = b"\0" * ((4 - width * 3 % 4) % 4)
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(width):
            r, g, b, alpha = row[4 * x : 4 * x + 4]
            # rsvg-convert's PNG is not premultiplied.
            mix = [(v * alpha + w * (255 - alpha) + 127) // 255 for v, w in zip((r, g, b), back)]
            pixels += bytes((mix[2], mix[1], mix[0]))
        pixels += padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + bytes(pixels)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: finish_picture.py RSVG_CONVERT ICON_SVG OUT_BMP")
    rsvg, icon_path, out = sys.argv[1:]
    with open(icon_path, encoding="utf-8") as f:
        svg = picture_svg(f.read())
    png = subprocess.run(
        [rsvg, "--format=png", "--width", str(WIDTH), "--height", str(HEIGHT)],
        input=svg.encode(),
        stdout=subprocess.PIPE,
        check=True,
    ).stdout
    width, height, rows = decode_png(png)
    if (width, height) != (WIDTH, HEIGHT):
        sys.exit(f"finish_picture.py: rsvg-convert drew {width} x {height}")
    with open(out, "wb") as f:
        f.write(bmp(width, height, rows, BACKGROUND))


if __name__ == "__main__":
    main()
