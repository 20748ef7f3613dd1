#!/usr/bin/env python3
"""Cuts the game's fonts down to the glyphs it writes and puts them with their licence into the
baked assets: OUT/Fonts/DejaVuSans.ttf, OUT/Fonts/DejaVuSans-Bold.ttf, OUT/Fonts/LICENSE.txt.

The glyphs are the characters a game text can hold (Latin letters with their accents, common
punctuation, the signs and arrows the screens use) plus every other character that appears in
the designer's data (assets/**/*.json) or in a source file of the game and engine, so a text
added in either place is covered at the next build. The fonts come from
Debian's fonts-dejavu-core and are cut with Debian's fonttools (python3-fonttools)."""
import argparse
import pathlib
import shutil
import sys

import logging

from fontTools import subset

logging.getLogger("fontTools").setLevel(logging.ERROR)  # "FFTM NOT subset" and the like are expected

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
LICENCE = pathlib.Path("/usr/share/doc/fonts-dejavu-core/copyright")
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]


# Printable ASCII, Latin-1 and Latin Extended-A, dashes to the ellipsis, per mille to the
# angle quotes, the euro and trade mark signs, the four arrows.
RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC), (0x2122, 0x2122),
          (0x2190, 0x2193)]


def used_characters(source: pathlib.Path) -> str:
    chars = {chr(c) for low, high in RANGES for c in range(low, high + 1)}
    files = list((source / "assets").rglob("*.json"))
    for folder in ("game", "engine", "apps", "sdk"):
        files += [p for p in (source / folder).rglob("*") if p.suffix in (".cpp", ".h")]
    for path in sorted(files):
        chars.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) > 0x7F)
    return "".join(sorted(chars))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the project folder")
    parser.add_argument("--out", required=True, type=pathlib.Path, help="the baked assets folder")
    args = parser.parse_args()
    missing = [str(p) for p in [LICENCE] + [FONT_DIR / f for f in FACES] if not p.is_file()]
    if missing:
        print("subset_fonts: missing " + ", ".join(missing) + " (install fonts-dejavu-core)", file=sys.stderr)
        return 1
    text = used_characters(args.source)
    fonts = args.out / "Fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for face in FACES:
        options = subset.Options()
        options.layout_features = ["*"]  # kerning and ligatures as the full font has them
        options.name_IDs = ["*"]  # the copyright and licence names stay in the file
        options.notdef_outline = True
        font = subset.load_font(str(FONT_DIR / face), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        # Written through a temporary name so that a half-written font is never picked up.
        partial = fonts / (face + ".part")
        subset.save_font(font, str(partial), options)
        partial.replace(fonts / face)
    shutil.copyfile(LICENCE, fonts / "LICENSE.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
