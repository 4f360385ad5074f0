#!/usr/bin/env python3
"""Writes the characters the game can show, for subsetting its faces to them.

usage: collect_chars.py ALL_OUT LATIN_OUT FILE...

Every string of the JSON files (language files, scenes, prefabs, lists) and every character of the
other files (the sources' fixed texts, toasts and dialogs) counts, with the printable ASCII
characters always. ALL_OUT gets them all (for the CJK faces); LATIN_OUT the ones below the CJK
blocks (U+2E80), for the face English is drawn in. A file is rewritten only when its characters
change, so the faces are subset again only then.
"""
import json
import sys
import unicodedata


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def chars_of(path):
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    if path.endswith(".json"):
        try:
            return set("".join(strings(json.loads(text))))
        except json.JSONDecodeError as e:
            sys.exit(f"{path}:{e.lineno}:{e.colno}: not JSON ({e.msg})")
    return {c for c in text if ord(c) >= 0x80}


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    found = {chr(c) for c in range(0x20, 0x7F)}
    for path in argv[2:]:
        found |= chars_of(path)
    # Printable characters and every space a text may hold (the no-break space of a code, the
    # ideographic space).
    found = {c for c in found if c.isprintable() or unicodedata.category(c) == "Zs"}
    write_if_changed(argv[0], "".join(sorted(found)) + "\n")
    write_if_changed(argv[1], "".join(sorted(c for c in found if ord(c) < 0x2E80)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
