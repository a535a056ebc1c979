#!/usr/bin/python3
"""Remakes assets/fonts/icons.ttf: the symbols of Debian's Material Icons font
(fonts-material-design-icons-iconfont, Apache License 2.0) that the application draws, under a
family name of their own ("Zestiva Icons"), so the first screen reads a few kilobytes in place of
the whole compressed font. The symbols are the private-use code points written as hex literals
(0xe0cd, ...) in src/. Run it again after adding a symbol (tst_icon_font says when one is missing).

Needs Debian's python3-fonttools.  Usage: scripts/make_icon_font.py [SOURCE_FONT]
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                      "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")
OUT = ROOT / "assets" / "fonts" / "icons.ttf"
FAMILY = "Zestiva Icons"


def used_code_points():
    points = set()
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for literal in re.findall(r"\b0x([0-9a-fA-F]{4})\b", path.read_text(encoding="utf-8")):
            value = int(literal, 16)
            if 0xE000 <= value <= 0xF8FF:
                points.add(value)
    return sorted(points)


def main():
    points = used_code_points()
    font = TTFont(SOURCE)
    cmap = font.getBestCmap()
    missing = [p for p in points if p not in cmap]
    if missing:
        sys.exit("not in the source font: " + ", ".join(f"0x{p:04x}" for p in missing))
    options = subset.Options()
    options.layout_features = []   # the symbols are reached by code point, not by ligature
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(FAMILY.replace(" ", "") + "-Regular", record.nameID, record.platformID,
                          record.platEncID, record.langID)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    font.save(OUT)
    print(f"{OUT.relative_to(ROOT)}: {len(points)} symbols, {OUT.stat().st_size} bytes")


if __name__ == "__main__":
    main()
