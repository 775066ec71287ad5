"""Makes the key that signs the reference board's firmware images, and packs such an image as a .CAP file, or packs one
anew around another flash driver, such as the same driver signed for a platform that checks what it starts.

The file is a wrapper header and the content of the flash part: a volume that holds an LZMA-compressed volume with the
flash driver, erased space, four 32-byte texts (model, two halves of the version, date) and an RSA-2048 signature of
all the content before it.
"""

import argparse
import lzma
import struct
import subprocess
import uuid
from pathlib import Path

import firmware_volume as fv

WRAPPER = uuid.UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
FLASH_DRIVER = uuid.UUID("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A")
INNER_VOLUME = uuid.UUID("E8524C17-90AB-4D36-A7F2-31C6B09D54E8")
WRAPPER_SIZE = 2048
PART_SIZE = 1 << 20
SIGNATURE_SIZE = 256
LZMA_COMPRESSION = 2


def openssl(*arguments, data=None):
    return subprocess.run(["openssl", *arguments], input=data, capture_output=True, check=True).stdout


def make_key(key, header):
    if not key.exists():
        openssl("genrsa", "-out", key, str(8 * SIGNATURE_SIZE))
    public = ", ".join(map(str, openssl("pkey", "-in", key, "-pubout", "-outform", "DER")))
    header.write_text("// The public half of this build's signing key.\n#pragma once\n\n#include <cstdint>\n\n"
                      f"namespace vantrel::board {{\ninline constexpr uint8_t kSigningKey[] = {{{public}}};\n}}\n")


def compressed_section(data):
    stream = lzma.compress(data, lzma.FORMAT_ALONE, preset=1)
    # The encoder leaves the size open, and firmware's decoders need it.
    stream = stream[:5] + struct.pack("<Q", len(data)) + stream[13:]
    return fv.section(fv.SectionType.COMPRESSION, struct.pack("<IB", len(data), LZMA_COMPRESSION) + stream)


def pack(key, driver, model, version, date, output):
    program = fv.file(FLASH_DRIVER, fv.FileType.DRIVER, [fv.section(fv.SectionType.PE32, driver.read_bytes())])
    inner = compressed_section(fv.section(fv.SectionType.VOLUME_IMAGE, fv.volume([program])))
    volume = fv.volume([fv.file(INNER_VOLUME, fv.FileType.VOLUME_IMAGE, [inner])])
    texts = struct.pack("32s32s32s32s", *(text.encode() for text in (model, version[:2], version[2:], date)))
    room = PART_SIZE - len(texts) - SIGNATURE_SIZE
    if len(volume) > room:
        raise SystemExit(f"{len(volume)} bytes do not fit in the flash part")
    content = volume.ljust(room, fv.ERASED) + texts
    wrapper = struct.pack("<16sIIIH", WRAPPER.bytes_le, WRAPPER_SIZE, 0, WRAPPER_SIZE + PART_SIZE, WRAPPER_SIZE)
    signature = openssl("dgst", "-sha256", "-sign", key, data=content)
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(wrapper.ljust(WRAPPER_SIZE, fv.ERASED) + content + signature)


def repack(key, image, driver, output):
    """Keeps the model, version and date of `image`, and signs the new content with `key`."""
    data = image.read_bytes()
    if len(data) != WRAPPER_SIZE + PART_SIZE:
        raise SystemExit(f"{image} is not an image of this board")
    start = WRAPPER_SIZE + PART_SIZE - SIGNATURE_SIZE - 4 * 32
    texts = struct.unpack_from("32s32s32s32s", data, start)
    model, major, minor, date = (text.rstrip(b"\0").decode() for text in texts)
    pack(key, driver, model, major + minor, date, output)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("key", type=Path, help="the private key")
    commands = parser.add_subparsers(required=True)
    key = commands.add_parser("key", help="make the key unless it exists, and a header with its public half")
    key.add_argument("header", type=Path)
    key.set_defaults(run=make_key)
    image = commands.add_parser("image", help="pack and sign an image")
    for name, kind in (("driver", Path), ("model", str), ("version", str), ("date", str), ("output", Path)):
        image.add_argument(f"--{name}", type=kind, required=True)
    image.set_defaults(run=pack)
    again = commands.add_parser("repack", help="pack and sign an image anew with another flash driver")
    for name in ("image", "driver", "output"):
        again.add_argument(f"--{name}", type=Path, required=True)
    again.set_defaults(run=repack)
    arguments = vars(parser.parse_args())
    arguments.pop("run")(**arguments)


if __name__ == "__main__":
    main()
