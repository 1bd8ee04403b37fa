#!/usr/bin/env python3
"""Writes the game's own clips (assets/library/<module>.json) from the modules in tools/clips/,
which share one palette and one set of building blocks (tools/clips/common.py). Each module has
a classes() function returning its clip classes. Run it after changing a clip:

    python3 tools/make_library.py
"""
import importlib
import json
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "library")
sys.path.insert(0, HERE)

import clips  # noqa: E402


def main():
    os.makedirs(OUT, exist_ok=True)
    seen = {}
    written = []
    for info in sorted(pkgutil.iter_modules(clips.__path__), key=lambda m: m.name):
        if info.name == "common":
            continue
        module = importlib.import_module("clips." + info.name)
        made = module.classes()
        for name in made:
            if name in seen:
                raise SystemExit("%s is made by both %s and %s" % (name, seen[name], info.name))
            seen[name] = info.name
        path = os.path.join(OUT, info.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"classes": made}, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
        written.append(info.name + ".json")
    # The files the game needs: start-up stops when one of them is missing.
    with open(os.path.join(OUT, "files.txt"), "w", encoding="utf-8") as f:
        f.write("".join(name + "\n" for name in sorted(written)))


if __name__ == "__main__":
    main()
