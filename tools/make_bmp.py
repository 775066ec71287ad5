"""Renders an SVG drawing on black, at the size that it states, to a 24-bit BMP file."""

import argparse
import io
import subprocess

from PIL import Image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("drawing")
    parser.add_argument("output")
    arguments = parser.parse_args()
    png = subprocess.check_output(["rsvg-convert", "--background-color", "black", arguments.drawing])
    Image.open(io.BytesIO(png)).convert("RGB").save(arguments.output, "BMP")


if __name__ == "__main__":
    main()
