#!/usr/bin/env python3
"""Checks every #include of our own headers against the layers of the program.

The rooms and the rooms each may include from are the lines of layers.txt, the table CMake links
the libraries by. A file belongs to the deepest room whose folder holds it; an included header
belongs to the deepest room its path starts with. Tests, benchmarks, fuzzers and the entry point
sit above everything and are not checked. Prints each offending line and fails when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
UNCHECKED = {"tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers() -> dict[str, set[str]]:
    """room -> the rooms its code may include from (besides itself)."""
    allowed = {}
    for line in (ROOT / "layers.txt").read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        room, _, uses = line.partition(":")
        allowed[room.strip()] = set(uses.split())
    return allowed


def room_of(path: str, rooms: dict[str, set[str]]) -> str | None:
    """The deepest room whose folder the path lies in."""
    best = None
    for room in rooms:
        if path.startswith(room + "/") and (best is None or len(room) > len(best)):
            best = room
    return best


def main() -> int:
    allowed = read_layers()
    tops = {room.split("/")[0] for room in allowed}
    bad = []
    for room, uses in allowed.items():
        for used in uses - set(allowed):
            bad.append(f"layers.txt: {room} uses {used}, which is no room")
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in {".cpp", ".h"} or not path.is_file():
            continue
        rel = path.relative_to(ROOT).as_posix()
        if rel.split("/")[0] not in tops:
            continue
        room = room_of(rel, allowed)
        if room is None:
            bad.append(f"{rel}: lies in no room of layers.txt")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            if header.split("/")[0] not in tops | UNCHECKED:
                continue
            target = room_of(header, allowed)
            if target is None:
                bad.append(f"{rel}:{number}: {header} lies in no room of layers.txt")
            elif target != room and target not in allowed[room]:
                bad.append(f"{rel}:{number}: {room}/ may not include {header}")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
