"""Makes a disk image with one FAT partition, holding the files of a folder if that exists."""

import argparse
import struct
import subprocess
import zlib
from pathlib import Path

SECTOR = 512
DISK_SIZE = 64 << 20
PARTITION_OFFSET = 1 << 20
FAT16_WITH_LBA = 0x0E


def mtools_image(image):
    """How mtools is told of the partition."""
    return f"{image}@@{PARTITION_OFFSET}"


def master_boot_record(label):
    # Boot options tell disks apart by this signature, so it differs from disk to disk and stays over a rebuild.
    signature = zlib.crc32(label.encode())
    beyond_chs = b"\xfe\xff\xff"
    partition = struct.pack("<B3sB3sII", 0x80, beyond_chs, FAT16_WITH_LBA, beyond_chs, PARTITION_OFFSET // SECTOR,
                            (DISK_SIZE - PARTITION_OFFSET) // SECTOR)
    return struct.pack("<440xI2x64s2s", signature, partition, b"\x55\xaa")


def make_disk(image, label, folder, drive_size=DISK_SIZE):
    """A drive larger than the partition is sparse: the room behind the partition takes no space on the host."""
    unfinished = image.with_suffix(".new")
    with unfinished.open("wb") as file:
        file.write(master_boot_record(label))
        file.truncate(max(drive_size, DISK_SIZE))
    sectors = (DISK_SIZE - PARTITION_OFFSET) // SECTOR
    subprocess.run(["mformat", "-i", mtools_image(unfinished), "-v", label, "-T", str(sectors), "-h", "64", "-s", "32",
                    "-H", str(PARTITION_OFFSET // SECTOR), "::"], check=True)
    if files := sorted(folder.glob("*")):
        subprocess.run(["mcopy", "-i", mtools_image(unfinished), "-s", *files, "::"], check=True)
    unfinished.rename(image)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("image", type=Path)
    parser.add_argument("label")
    parser.add_argument("folder", type=Path)
    parser.add_argument("--drive-size", type=int, default=DISK_SIZE, help="bytes; the partition stays as it is")
    make_disk(**vars(parser.parse_args()))
