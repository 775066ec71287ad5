"""Reads and writes the files on one of a machine's FAT images."""

import subprocess
from pathlib import PurePosixPath

from make_disk import mtools_image


class Disk:
    """Reading works at any time; writing only while the machine is off. Paths are like "EFI/BOOT/BOOTX64.EFI"."""

    def __init__(self, image):
        self._image = mtools_image(image)

    def files(self):
        """The path of every file."""
        # An empty disk makes mdir fail.
        lines = self._run("mdir", "-b", "-/", "::", check=False).decode().splitlines()
        return sorted(line.removeprefix("::/") for line in lines if not line.endswith("/"))

    def read(self, path):
        return self._run("mcopy", f"::{path}", "-")

    def write(self, path, data):
        for folder in reversed(PurePosixPath(path).parents[:-1]):
            self._run("mmd", "-D", "s", f"::{folder}", check=False)  # it may be there already
        self._run("mcopy", "-o", "-", f"::{path}", input=data)

    def delete(self, path):
        self._run("mdel", f"::{path}")

    def _run(self, tool, *arguments, check=True, input=b""):
        command = [tool, "-i", self._image, *arguments]
        return subprocess.run(command, input=input, capture_output=True, check=check).stdout
