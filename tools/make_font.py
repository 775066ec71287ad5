#!/usr/bin/python3
"""Cuts an installed font down to what the setup shows.

latin  keeps the Latin and Cyrillic letters of a TrueType font, with their hinting.
cjk    takes the East Asian characters found in some text files from an OpenType collection, and makes a TrueType font
       of them, because the driver carries only the TrueType part of FreeType.
"""

import argparse
import hashlib
import io
import os
import sys
import tempfile
from pathlib import Path

import fontTools
from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

LATIN_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Western and Central European
    (0x0400, 0x045F),  # Cyrillic
    (0x0490, 0x0491),  # Ukrainian ghe
    (0x2010, 0x2026),  # dashes, quotation marks, bullet, ellipsis
    (0x20AC, 0x20AC),  # euro
    (0x2116, 0x2122),  # numero, trade mark
    (0x2212, 0x2212),  # minus
    (0xFFFD, 0xFFFD),  # replacement character
]
# What lies below this is left to the Latin font. Arrows and other signs that it lacks lie above.
FIRST_FALLBACK_CHARACTER = 0x2000
CURVE_TOLERANCE = 1.0  # in font units


def make_latin(source):
    options = subset.Options(layout_features=[], notdef_outline=True, name_IDs=["*"])
    options.drop_tables += ["GPOS", "GSUB", "GDEF", "kern", "FFTM"]  # Text is set character by character.
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[code for first, last in LATIN_RANGES for code in range(first, last + 1)])
    subsetter.subset(font)
    return font


def make_cjk(source, codes):
    original = TTFont(source, fontNumber=0, lazy=True)
    known = original.getBestCmap()
    character_map = {code: known[code] for code in codes if code in known}
    names = [".notdef", *sorted(set(character_map.values()))]

    outlines = original.getGlyphSet()
    glyphs = {}
    for name in names:
        pen = TTGlyphPen(None)
        outlines[name].draw(Cu2QuPen(pen, CURVE_TOLERANCE, reverse_direction=True))
        glyphs[name] = pen.glyph()

    builder = FontBuilder(original["head"].unitsPerEm, isTTF=True)
    builder.updateHead(created=original["head"].created, modified=original["head"].modified)
    builder.font.recalcTimestamp = False
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(character_map)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: original["hmtx"][name] for name in names})
    builder.setupHorizontalHeader(ascent=original["hhea"].ascent, descent=original["hhea"].descent)
    notices = {"copyright": 0, "licenseDescription": 13}
    builder.setupNameTable(
        {"familyName": "Vantrel Fallback", "styleName": "Regular"}
        | {key: original["name"].getDebugName(number) for key, number in notices.items()},
        mac=False,
    )
    builder.setupPost(keepGlyphNames=False)
    return builder.font


def check_coverage(characters, fallback, latin_source):
    """Stops the build on a character that would show as an empty box."""
    latin = TTFont(latin_source, lazy=True).getBestCmap()
    known = {code for first, last in LATIN_RANGES for code in range(first, last + 1) if code in latin}
    known |= set(TTFont(io.BytesIO(fallback)).getBestCmap())
    if missing := sorted(character for character in characters if character >= " " and ord(character) not in known):
        sys.exit("make_font: no font has " + ", ".join(f"{character} (U+{ord(character):04X})" for character in missing))


def cached(inputs, make):
    """The bytes of make(), kept in the user's cache, so that each build folder does not make them again."""
    digest = hashlib.sha256(Path(__file__).read_bytes() + fontTools.version.encode() + inputs).hexdigest()
    path = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "vantrel" / f"{digest}.ttf"
    if path.exists():
        return path.read_bytes()
    file = io.BytesIO()
    make().save(file)
    try:
        path.parent.mkdir(parents=True, exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=path.parent, delete=False) as partial:
            partial.write(file.getvalue())
        os.replace(partial.name, path)
    except OSError as error:
        print(f"make_font: not cached: {error}", file=sys.stderr)
    return file.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=["latin", "cjk"])
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("texts", type=Path, nargs="*")
    parser.add_argument("--beside", type=Path, help="the Latin font with which a cjk font must cover all the texts")
    arguments = parser.parse_args()

    source = arguments.source
    characters = set().union(*(path.read_text(encoding="utf-8") for path in arguments.texts))
    codes = sorted(code for code in map(ord, characters) if code >= FIRST_FALLBACK_CHARACTER)
    font = cached(
        source.read_bytes() + repr((arguments.kind, codes)).encode(),
        lambda: make_latin(source) if arguments.kind == "latin" else make_cjk(source, codes),
    )
    if arguments.beside:
        check_coverage(characters, font, arguments.beside)
    arguments.output.parent.mkdir(parents=True, exist_ok=True)
    arguments.output.write_bytes(font)


if __name__ == "__main__":
    main()
