import random
import struct
import zlib

import pack_pictures


def paeth(left, up, corner):
    guess = left + up - corner
    return min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))[2]


def filtered_row(kind, row, above):
    """A row as an encoder would write it, for each of PNG's filters."""
    out = bytearray()
    for i, value in enumerate(row):
        left, up, corner = (row[i - 4], above[i], above[i - 4]) if i >= 4 else (0, above[i], 0)
        prediction = [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]
        out.append((value - prediction) & 0xFF)
    return bytes([kind]) + bytes(out)


def png(width, rows, kinds):
    above = bytes(width * 4)
    data = b""
    for row, kind in zip(rows, kinds):
        data += filtered_row(kind, row, above)
        above = row
    header = struct.pack(">IIBBBBB", width, len(rows), pack_pictures.BIT_DEPTH, pack_pictures.RGBA, 0, 0,
                         pack_pictures.NOT_INTERLACED)
    return (b"\x89PNG\r\n\x1a\n" + pack_pictures.chunk(b"IHDR", header) + pack_pictures.chunk(b"bKGD", b"\0\0\0\0\0\0")
            + pack_pictures.chunk(b"IDAT", zlib.compress(data)) + pack_pictures.chunk(b"IEND", b""))


def pixels(picture):
    """The rows of a picture whose rows use none, sub and up only, and its other chunks."""
    parts = list(pack_pictures.chunks(picture))
    width = struct.unpack(">I", parts[0][1][:4])[0]
    data = zlib.decompress(b"".join(part for kind, part in parts if kind == b"IDAT"))
    stride = width * 4 + 1
    rows, above = [], bytes(width * 4)
    for start in range(0, len(data), stride):
        kind, row = data[start], bytearray(data[start + 1:start + stride])
        assert kind in pack_pictures.CHEAP_FILTERS
        for i in range(len(row)):
            row[i] = (row[i] + [0, row[i - 4] if i >= 4 else 0, above[i]][kind]) & 0xFF
        rows.append(bytes(row))
        above = row
    return rows, [kind for kind, _ in parts if kind != b"IDAT"]


def test_rows_of_every_filter_come_back_as_the_same_pixels_under_cheap_filters():
    generator = random.Random(7)
    width = 9
    # Smooth rows, where every filter has something to predict, and noise.
    rows = [bytes((x * 4 + c * 40 + y * 3) & 0xFF for x in range(width) for c in range(4)) for y in range(5)]
    rows += [bytes(generator.randrange(256) for _ in range(width * 4)) for _ in range(5)]
    kinds = [4, 3, 1, 2, 0, 4, 4, 3, 3, 1]

    repacked = pack_pictures.cheap_to_decode(png(width, rows, kinds))

    assert pixels(repacked) == (rows, [b"IHDR", b"bKGD", b"IEND"])


def test_a_picture_in_another_layout_is_kept_as_it_is():
    picture = png(2, [bytes(8)], [4])
    grey = picture.replace(pack_pictures.chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 8, 6, 0, 0, 0)),
                           pack_pictures.chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 1, 8, 0, 0, 0, 0)))
    assert pack_pictures.cheap_to_decode(grey) == grey
