#!/usr/bin/env python3
"""Writes the licence of the game's faces: the notice and the SIL Open Font License text as the
font package states them in its Debian copyright file.

usage: font_licence.py COPYRIGHT_FILE OUT
"""
import sys


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    with open(argv[0], encoding="utf-8") as f:
        lines = f.read().splitlines()
    # The licence's text is the "License: SIL-1.1" paragraph that has a body (the stand-alone one).
    body = None
    for i, line in enumerate(lines):
        if line.strip() == "License: SIL-1.1" and i + 1 < len(lines) and lines[i + 1].startswith(" "):
            body = []
            for text in lines[i + 1:]:
                if not text.startswith(" "):
                    break
                body.append("" if text.strip() == "." else text[1:])
            break
    if not body:
        sys.exit(f"{argv[0]}: no SIL Open Font License text found")
    header = [
        "The faces in this folder are subsets of Noto Sans CJK (the SC, HK, JP and KR regional",
        "faces; NotoSansCJK-Latin.otf is the Japanese face's Latin characters), cut to the",
        "characters of the game's texts.",
        "",
        "Noto Sans CJK: (c) 2014-2021 Adobe (http://www.adobe.com/).",
        "They are used under the SIL Open Font License, Version 1.1:",
        "",
    ]
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(header + body).rstrip() + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
