#!/usr/bin/python3
"""Cuts the bundled text fonts of the web build down to what the game writes: every character
of the text table, printable ASCII and Latin-1 (typed names), and a few signs the code adds."""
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


def cut(font, characters, out_path):
    options = subset.Options()
    options.layout_features = ["*"]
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
