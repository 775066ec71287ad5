#!/usr/bin/python3
"""Writes a header of inputs for the adapters, each with the answer of an independent implementation."""

import hashlib
import io
import lzma
import random
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

from PIL import Image

WIDTH, HEIGHT = 37, 21
# The left, top, horizontal step and vertical step of each pass of an interlaced PNG.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def text(chance):
    """Compressible, and several of an adapter's pieces long even when compressed."""
    words = [chance.randbytes(chance.randrange(2, 9)) for _ in range(2000)]
    return b"".join(chance.choices(words, k=12000))


def png_file(header, *chunks):
    chunks = [(b"IHDR", struct.pack(">IIBBBBB", *header)), *chunks, (b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(
        struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data)) for kind, data in chunks)


def noise_png(chance, depth, colour_type, channels, interlaced, *chunks):
    rows = b""
    for left, top, across, down in ADAM7 if interlaced else [(0, 0, 1, 1)]:
        row_size = (len(range(left, WIDTH, across)) * channels * depth + 7) // 8
        for _ in range(top, HEIGHT, down):
            rows += bytes([chance.randrange(5)]) + chance.randbytes(row_size)
    return png_file((WIDTH, HEIGHT, depth, colour_type, 0, 0, interlaced), *chunks, (b"IDAT", zlib.compress(rows)))


def png_samples(chance):
    files = {
        "Palette": noise_png(chance, 4, 3, 1, True, (b"PLTE", chance.randbytes(48)), (b"tRNS", chance.randbytes(9))),
        "Mono": noise_png(chance, 1, 0, 1, False),
        "GreyAlpha": noise_png(chance, 8, 4, 2, False),
        "DeepColour": noise_png(chance, 16, 2, 3, False),
        "ColourAlpha": noise_png(chance, 8, 6, 4, True),
    }
    for name, file in files.items():
        yield f"{name}Png", file
        yield f"{name}Pixels", Image.open(io.BytesIO(file)).convert("RGBA").tobytes("raw", "BGRA")
    yield "HugePng", png_file((100000, 100000, 8, 6, 0, 0, 0), (b"IDAT", zlib.compress(b"")))


def signature_samples(message):
    def openssl(*arguments, feed=None):
        return subprocess.run(["openssl", *arguments], input=feed, check=True, capture_output=True).stdout

    for name, algorithm, option in (("Rsa", "RSA", "rsa_keygen_bits:2048"), ("Ecdsa", "EC", "ec_paramgen_curve:P-256")):
        with tempfile.NamedTemporaryFile() as key:
            openssl("genpkey", "-algorithm", algorithm, "-pkeyopt", option, "-out", key.name)
            yield f"{name}Key", openssl("pkey", "-in", key.name, "-pubout", "-outform", "DER")
            yield f"{name}Signature", openssl("dgst", "-sha256", "-sign", key.name, feed=message)


def samples():
    chance = random.Random(1)
    plain = text(chance)
    packed = lzma.compress(plain, lzma.FORMAT_ALONE)
    yield "Text", plain
    yield "TextDeflated", zlib.compress(plain, wbits=-15)
    yield "TextLzma", packed[:5] + struct.pack("<Q", len(plain)) + packed[13:]
    yield "TextCrc32", struct.pack("<I", zlib.crc32(plain))
    yield "TextMd5", hashlib.md5(plain).digest()
    yield "TextSha256", hashlib.sha256(plain).digest()
    yield "Password", b"pass\0word"
    yield "Salt", b"pepper"
    yield "KeyAfter100Iterations", hashlib.pbkdf2_hmac("sha256", b"pass\0word", b"pepper", 100, 40)
    yield from png_samples(chance)
    yield from signature_samples(plain)


def main():
    lines = ["#pragma once", "#include <cstdint>", "namespace vantrel::samples {",
             f"inline constexpr uint32_t kPngWidth = {WIDTH}, kPngHeight = {HEIGHT};"]
    lines += [f"inline constexpr uint8_t k{name}[] = {{{','.join(map(str, data))}}};" for name, data in samples()]
    Path(sys.argv[1]).write_text("\n".join([*lines, "}\n"]), encoding="ascii")


if __name__ == "__main__":
    main()
