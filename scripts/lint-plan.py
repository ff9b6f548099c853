#!/usr/bin/env python3
# Helper of scripts/lint: writes a compile database clang can read into WORK and
# prints what to check: "source<TAB>path" lines, "skip<TAB>reason" lines and one
# "headers<TAB>regex" line for the header filter.
#   lint-plan.py COMPILE_COMMANDS ROOT WORK FILE...
import json
import os
import re
import shutil
import sys

db, root, work, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
build = os.path.realpath(os.path.dirname(db))
entries = [e for e in json.load(open(db)) if not os.path.realpath(e["file"]).startswith(build + "/")]

# GCC's precompiled headers (cmake_pch.hxx.gch) are unreadable to clang, which
# looks for them next to the header; a copy elsewhere is read as plain text.
copies = {}


def plain_pch(match):
    original = match.group(1)
    if original not in copies:
        copy = os.path.join(work, "pch", str(len(copies)), "cmake_pch.hxx")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(original, copy)
        copies[original] = copy
    return "-include " + copies[original]


for e in entries:
    e["command"] = re.sub(r"-include (\S*cmake_pch\.hxx)(?=\s)", plain_pch, e["command"])
    e["command"] = e["command"].replace("-Winvalid-pch", "")
json.dump(entries, open(os.path.join(work, "compile_commands.json"), "w"))

units = [os.path.realpath(e["file"]) for e in entries]
known = set(units)


def includers(path):
    pattern = re.compile(r'#include\s+"([^"]*/)?' + re.escape(os.path.basename(path)) + '"')
    for top in ("src", "tests", "bench", "fuzz"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    candidate = os.path.realpath(os.path.join(folder, name))
                    with open(candidate, encoding="utf-8", errors="replace") as f:
                        if pattern.search(f.read()):
                            yield candidate


def including_unit(header):
    """A source of the build that includes header, directly or through other headers."""
    seen, queue = {header}, [header]
    while queue:
        current = queue.pop(0)
        for candidate in includers(current):
            if candidate in known:
                return candidate
            if candidate not in seen:
                seen.add(candidate)
                queue.append(candidate)
    return None

sources, headers = [], []
for name in names:
    path = os.path.realpath(os.path.join(root, name))
    if not os.path.isfile(path):
        print(f"skip\t{name}: no such file")
        continue
    if path.endswith(".h"):
        headers.append(path)
        own = path[:-2] + ".cpp"
        unit = own if own in known else including_unit(path)
        if unit is None:
            print(f"skip\t{name}: no source in the build includes it")
            continue
        sources.append(unit)
    elif path in known:
        sources.append(path)
    else:
        print(f"skip\t{name}: not in {db}")
for s in dict.fromkeys(sources):
    print(f"source\t{s}")
print("headers\t" + ("|".join("^" + re.escape(h) + "$" for h in headers) or "a^"))
