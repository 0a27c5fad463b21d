#!/usr/bin/env python3
"""Checks every #include of our own headers against the layers of the program.

app -> feature folders -> core -> platform. A feature folder may use another feature folder's
public header where the feature needs it (the table below lists those pairs); nothing reaches up
into app/, and platform/ knows nothing of the program above it. Prints each offending line and
fails when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FEATURES = {"folders", "themes", "search", "output", "macro", "vocal"}

# folder -> the folders its code may include from (besides itself).
ALLOWED = {
    "platform": set(),
    "core": {"platform"},
    "folders": {"core", "platform"},
    "themes": {"core", "platform"},
    "search": {"themes", "core", "platform"},
    "vocal": {"themes", "core", "platform"},
    "output": {"search", "themes", "core", "platform"},
    "macro": {"output", "search", "themes", "core", "platform"},
    "app": FEATURES | {"core", "platform"},
}
# Tests, benchmarks and the entry point sit above everything and are not checked.
OWN = set(ALLOWED) | {"tests", "bench", "fuzz"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main() -> int:
    bad = []
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in {".cpp", ".h"} or not path.is_file():
            continue
        rel = path.relative_to(ROOT)
        top = rel.parts[0]
        if top.startswith("build") or top.startswith("."):
            continue
        if top not in ALLOWED:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1).split("/")[0]
            if target not in OWN or target == top:
                continue
            if target not in ALLOWED[top]:
                bad.append(f"{rel}:{number}: {top}/ may not include {match.group(1)}")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
