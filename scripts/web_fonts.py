#!/usr/bin/env python3
"""The browser build's fonts, cut down to what the game can show (bash scripts/web.sh).

The two DejaVu faces and the icon font are most of the page's data file; the game draws a few
hundred of their thousands of glyphs. What it can show is derived from the tree, never listed
by hand:
  - every Latin and Cyrillic letter (the promise of frontend/glyph_atlas.h),
  - every character of every file under data/ (the texts in both languages, the track names),
  - every non-ASCII character in the game's own sources (a text built in code),
  - the icon font's code points named by frontend/glyph_atlas.cpp's IconCodepoint table.

    python3 scripts/web_fonts.py OUT_DIR             write the three cut fonts into OUT_DIR
    python3 scripts/web_fonts.py --check OUT_DIR [TEXT_FILE...]
        fail when a character the game can show (or one of TEXT_FILE's) is in a full font but
        not in its cut copy: a text that needs a glyph the cut lost.
"""
import glob
import io
import logging
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEJAVU = "/usr/share/fonts/truetype/dejavu"
TEXT_FONTS = [os.path.join(DEJAVU, "DejaVuSans.ttf"), os.path.join(DEJAVU, "DejaVuSans-Bold.ttf")]
ICON_FONT = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
# The folders of the game itself (tests, tools and benchmarks show nothing to a player).
GAME_FOLDERS = ["core", "store", "net", "engine", "common", "vehicle", "profile", "localization", "race",
                "objectives", "menu", "progression", "ads", "tuning", "cars", "track", "garage", "handling",
                "app", "frontend", "settings"]
LETTER_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x400, 0x45F)]


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def shown_characters(extra_files=()):
    chars = set()
    for low, high in LETTER_RANGES:
        chars.update(range(low, high + 1))
    for path in glob.glob(os.path.join(ROOT, "data", "**", "*"), recursive=True):
        if os.path.isfile(path):
            chars.update(ord(c) for c in read_text(path) if c >= " ")
    for folder in GAME_FOLDERS:
        for path in glob.glob(os.path.join(ROOT, folder, "**", "*.*"), recursive=True):
            if path.endswith((".cpp", ".h")):
                chars.update(ord(c) for c in read_text(path) if ord(c) > 0x7F)
    for path in extra_files:
        chars.update(ord(c) for c in read_text(path) if c >= " ")
    chars.discard(0xFFFD)  # a byte that was no UTF-8, not a character anyone wrote
    return chars


def icon_codepoints():
    table = read_text(os.path.join(ROOT, "frontend", "glyph_atlas.cpp"))
    points = {int(h, 16) for h in re.findall(r'\{"\w+",\s*0x([0-9A-Fa-f]{4,5})\}', table)}
    if not points:
        sys.exit("web_fonts: found no icon code points in frontend/glyph_atlas.cpp")
    return points


def cut(source, codepoints):
    options = subset.Options()
    options.notdef_outline = True  # a glyph nobody foresaw still draws as the full font's box
    options.name_IDs = ["*"]
    options.layout_features = ["*"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def plan():
    """Each full font, its cut copy's name and the code points it must keep."""
    text = shown_characters()
    return [(f, os.path.basename(f), text) for f in TEXT_FONTS] + [
        (ICON_FONT, os.path.basename(ICON_FONT), icon_codepoints())]


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for source, name, points in plan():
        data = cut(source, points)
        target = os.path.join(out_dir, name)
        # Rewritten only when it changed, so the page is linked again only then.
        if not os.path.exists(target) or open(target, "rb").read() != data:
            with open(target, "wb") as f:
                f.write(data)
        print(f"web: {name}: {os.path.getsize(source) // 1024} KB -> {len(data) // 1024} KB")


def check(out_dir, extra_files):
    lost = []
    text = shown_characters(extra_files)
    for source, name, points in plan():
        if source in TEXT_FONTS:
            points = text
        full = set(TTFont(source).getBestCmap())
        cut_map = set(TTFont(os.path.join(out_dir, name)).getBestCmap())
        missing = sorted((points & full) - cut_map)
        lost += [f"{name} lost U+{c:04X} {chr(c)!r}" for c in missing]
    for line in lost[:20]:
        print(f"web_fonts: {line}")
    if lost:
        sys.exit(f"web_fonts: {len(lost)} glyphs the game can show are not in the cut fonts: run bash scripts/web.sh")
    print("web: the cut fonts hold every glyph the game can show")


def main(args):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, said once per font
    if args[:1] == ["--check"] and len(args) >= 2:
        check(args[1], args[2:])
    elif len(args) == 1:
        write(args[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
