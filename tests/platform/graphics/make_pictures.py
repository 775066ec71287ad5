#!/usr/bin/python3
"""Fills a folder with pictures. Beside each NAME lies NAME.bgra, the pixels that an independent decoder gets."""

import io
import random
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageFilter


def photo(width, height):
    noise = Image.frombytes("RGB", (width, height), random.Random(width).randbytes(width * height * 3))
    return noise.filter(ImageFilter.GaussianBlur(1)).point(lambda level: min(255, max(0, 3 * level - 256)))


def saved(image, kind, **options):
    file = io.BytesIO()
    image.save(file, kind, **options)
    return file.getvalue()


def run(command, data):
    return subprocess.run(command, input=data, check=True, capture_output=True).stdout


def jpeg(size, *options):
    return run(["cjpeg", "-quality", "90", *options], saved(photo(*size), "PPM"))


def bmp(size, depth, pixels, compression=0, masks=(), core=False):
    """For the kinds that PIL reads and does not write."""
    if core:
        header = struct.pack("<IHHHH", 12, *size, 1, depth)
    else:
        header = struct.pack("<IiiHHI20x", 40, *size, 1, depth, compression)
    header += b"".join(struct.pack("<I", mask) for mask in masks)
    if depth <= 8:
        header += random.Random(depth).randbytes((3 if core else 4) << depth)
    start = 14 + len(header)
    return b"BM" + struct.pack("<I4xI", start + len(pixels), start) + header + pixels


def pictures():
    yield "420.jpg", jpeg((17, 9), "-sample", "2x2")
    yield "444.jpg", jpeg((100, 60), "-sample", "1x1", "-optimize")
    yield "restarts.jpg", jpeg((100, 60), "-sample", "2x2", "-restart", "2B")
    yield "422.jpg", jpeg((17, 9), "-sample", "2x1")
    yield "grey.jpg", jpeg((17, 9), "-grayscale")
    yield "progressive.jpg", jpeg((17, 9), "-progressive")
    plain = jpeg((17, 9))
    # In place of the JFIF segment, one whose data looks like markers, as a thumbnail does.
    yield "exif.jpg", plain[:2] + b"\xff\xe1\x00\x0cExif\0\0\xff\xc2\xff\xd9" + plain[20:]
    yield "comment.jpg", plain[:20] + b"\xff\xfe\x00\x06\xff\xdd\xff\xd9" + plain[20:]
    # RGB components, told by the Adobe marker, by their names alone, or by the marker alone.
    rgb = jpeg((17, 9), "-rgb")
    adobe = rgb.index(b"\xff\xee")
    adobe_end = adobe + 2 + int.from_bytes(rgb[adobe + 2:adobe + 4], "big")
    yield "rgb.jpg", rgb
    yield "rgb_names.jpg", rgb[:adobe] + rgb[adobe_end:]
    numbered = bytearray(rgb)
    for marker, first, step in ((b"\xff\xc0", 10, 3), (b"\xff\xda", 5, 2)):
        for component in range(3):
            numbered[rgb.index(marker) + first + step * component] = 1 + component
    yield "rgb_marker.jpg", bytes(numbered)

    for depth, mode in ((1, "1"), (8, "P"), (24, "RGB"), (32, "RGBA")):
        yield f"{depth}.bmp", saved(photo(11, 5).convert(mode), "BMP")
    noise = random.Random(0).randbytes
    yield "4.bmp", bmp((7, 3), 4, noise(12))
    yield "555.bmp", bmp((3, 4), 16, noise(32))
    yield "565.bmp", bmp((3, 4), 16, noise(32), 3, (0xF800, 0x07E0, 0x001F))
    yield "top_down.bmp", bmp((3, -4), 24, noise(48))
    yield "core.bmp", bmp((3, 4), 8, noise(16), core=True)
    yield "rle8.bmp", bmp((6, 2), 8, bytes.fromhex("0307 0003010203 00 0000 0609 0001"), 1)
    yield "rle4.bmp", bmp((9, 2), 4, bytes.fromhex("0312 0006345678 00 0000 09ab 0001"), 2)
    translucent = photo(11, 5)
    translucent.putalpha(photo(11, 5).getchannel("G"))
    yield "translucent.png", saved(translucent, "PNG")


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(exist_ok=True)
    for name, file in pictures():
        (folder / name).write_bytes(file)
        readable = run(["djpeg", "-nosmooth"], file) if name.endswith(".jpg") else file
        pixels = Image.open(io.BytesIO(readable)).convert("RGBA").convert("RGBa")
        (folder / f"{name}.bgra").write_bytes(pixels.tobytes("raw", "BGRa"))


if __name__ == "__main__":
    main()
