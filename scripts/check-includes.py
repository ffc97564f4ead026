#!/usr/bin/env python3
"""Checks that no include climbs a floor.

Usage: scripts/check-includes.py BUILD_DIR

Reads BUILD_DIR/floors.txt, which CMake writes: the floors lowest first, the
targets each floor defines and what each links. Then, over every C and C++
file of the floors and of tests/:
  - a file on a floor includes only its own floor and floors below it, and
    only those its floor's targets link (directly or through others);
  - tests/<floor> includes the floors up to its own, tests/support and the
    tests of floors up to its own; tests/support includes none of them;
  - a floor's libraries are named for it (setup_<floor>, or
    setup_<floor>_<variant>) and link no target of a higher floor.
Prints each breach as path:line and exits with 1; 0 when there is none.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hh", ".hpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARY_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY",
                 "INTERFACE_LIBRARY"}


def read_floors(build_dir):
    path = os.path.join(build_dir, "floors.txt")
    source, floors, floor_of, links = None, [], {}, {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                words = line.split()
                if not words:
                    continue
                if words[0] == "source":
                    source = line.split(" ", 1)[1].rstrip("\n")
                elif words[0] == "floor":
                    floors.append(words[1])
                elif words[0] == "target":
                    floor_of[words[1]] = (words[3], words[2])
                elif words[0] == "links":
                    # $<LINK_ONLY:x> names x as well.
                    links[words[1]] = [re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", w) for w in words[2:]]
    except OSError as e:
        sys.exit(f"check-includes: {path}: {e.strerror} (configure the build first)")
    if source is None or not floors:
        sys.exit(f"check-includes: {path}: no source tree or no floors in it")
    return source, floors, floor_of, links


def reachable_floors(floor, floor_of, links):
    """The floors whose targets the targets of `floor` link, directly or not."""
    seen = set()
    stack = [t for t, (f, _) in floor_of.items() if f == floor]
    while stack:
        target = stack.pop()
        for linked in links.get(target, []):
            if linked in floor_of and linked not in seen:
                seen.add(linked)
                stack.append(linked)
    return {floor_of[t][0] for t in seen}


def source_files(directory):
    for root, dirs, files in os.walk(directory):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(root, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-includes.py BUILD_DIR")
    source, floors, floor_of, links = read_floors(sys.argv[1])
    level = {floor: i for i, floor in enumerate(floors)}
    top_level = {name for name in os.listdir(source) if os.path.isdir(os.path.join(source, name))}
    breaches = []

    def breach(path, number, text):
        where = os.path.relpath(path, source) + (f":{number}" if number else "")
        breaches.append(f"{where}: {text}")

    for target, (floor, kind) in sorted(floor_of.items()):
        if kind in LIBRARY_TYPES and not re.fullmatch(rf"setup_{re.escape(floor)}(_\w+)?", target):
            breach(os.path.join(source, floor, "CMakeLists.txt"), 0,
                   f"library {target} on floor {floor} is not named setup_{floor}")
        for linked in links.get(target, []):
            if linked in floor_of and level[floor_of[linked][0]] > level[floor]:
                breach(os.path.join(source, floor, "CMakeLists.txt"), 0,
                       f"{target} links {linked} of the higher floor {floor_of[linked][0]}")

    checked = 0
    for floor in floors:
        directory = os.path.join(source, floor)
        if not os.path.isdir(directory):
            sys.exit(f"check-includes: {directory}: floor folder missing")
        linked = reachable_floors(floor, floor_of, links)
        for path in source_files(directory):
            checked += 1
            for number, bracket, name in includes(path):
                first = name.split("/", 1)[0]
                if first == "..":
                    breach(path, number, f'"{name}": include by folder from the top, not through ..')
                elif first in level:
                    if level[first] > level[floor]:
                        breach(path, number, f"{name}: floor {first} is above {floor}")
                    elif first != floor and first not in linked:
                        breach(path, number, f"{name}: floor {floor} does not link floor {first}")
                elif bracket == '"' and "/" in name and first in top_level:
                    breach(path, number, f"{name}: {first}/ is no floor below {floor}")

    tests = os.path.join(source, "tests")
    for path in source_files(tests):
        mirrored = os.path.relpath(path, tests).split(os.sep, 1)[0]
        if mirrored != "support" and mirrored not in level:
            breach(path, 0, f"tests/{mirrored} mirrors no floor")
            continue
        checked += 1
        own = -1 if mirrored == "support" else level[mirrored]
        for number, bracket, name in includes(path):
            parts = name.split("/")
            if parts[0] == "..":
                breach(path, number, f'"{name}": include by folder from the top, not through ..')
            elif parts[0] == "tests" and len(parts) > 2:
                other = -1 if parts[1] == "support" else level.get(parts[1])
                if other is None or other > own:
                    breach(path, number, f"{name}: tests/{parts[1]} is above tests/{mirrored}")
            elif parts[0] in level and level[parts[0]] > own:
                breach(path, number, f"{name}: floor {parts[0]} is above tests/{mirrored}")

    for line in breaches:
        print(line, file=sys.stderr)
    if breaches:
        print(f"check-includes: {len(breaches)} includes or links climb a floor", file=sys.stderr)
        return 1
    print(f"check-includes: {checked} files on {len(floors)} floors and their tests, "
          "no include climbs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
