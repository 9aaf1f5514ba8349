#!/usr/bin/python3
"""Cuts the bundled text fonts of the web build down to what the game writes: every character
of the text table, printable ASCII and Latin-1 (typed names), and a few signs the code adds.

Only the layout the game's shaping reaches is kept. SDL_ttf hands HarfBuzz each run with no
language and an unknown script, so HarfBuzz uses the fonts' default script and language
system, and only its default horizontal features there. The other scripts' local forms
(Japanese and Chinese glyph variants of the Korean face) and the vertical, width and
alternate forms are never drawn, and would nearly double the CJK face."""
import argparse
import os

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FACE = 1   # Noto Sans CJK KR: Korean forms of the shared Han characters
LATIN = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
EXTRA = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0xA0, 0x180)) + "…·•×÷±%"


def wanted_text(table_path):
    with open(table_path, encoding="utf-8") as table:
        return set(table.read()) | set(EXTRA)


# HarfBuzz's features for horizontal text that no caller has to ask for.
SHAPING_FEATURES = ["abvm", "blwm", "ccmp", "locl", "mark", "mkmk", "rlig", "rvrn", "calt", "clig",
                    "curs", "dist", "kern", "liga", "rclt", "ltra", "ltrm", "frac", "numr", "dnom"]
VERTICAL_TABLES = ["vhea", "vmtx", "VORG"]


def cut(font, characters, out_path):
    options = subset.Options()
    options.layout_features = SHAPING_FEATURES
    options.layout_scripts = ["DFLT"]
    options.drop_tables += VERTICAL_TABLES
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters if ord(c) >= 0x20])
    subsetter.subset(font)
    font.save(out_path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--text", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    characters = wanted_text(args.text)
    cut(TTCollection(CJK).fonts[CJK_FACE], characters, os.path.join(args.out, "cjk.otf"))
    cut(TTFont(LATIN), characters, os.path.join(args.out, "latin.ttf"))


if __name__ == "__main__":
    main()
