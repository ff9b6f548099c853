#!/usr/bin/env python3
# Helper of scripts/lint: writes a compile database clang-tidy can read into WORK
# and prints what to check: "source<TAB>path" lines (the sources to run), "keep<TAB>path"
# lines (the files whose findings count) and "skip<TAB>reason" lines.
#   lint-plan.py COMPILE_COMMANDS ROOT WORK FILE...
# COMPILE_COMMANDS lists single sources (a build configured without the unity
# build); generated batches and moc files of the build folder are left out.
import json
import os
import re
import shutil
import sys

db, root, work, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
build = os.path.realpath(os.path.dirname(db))
entries = [e for e in json.load(open(db)) if not os.path.realpath(e["file"]).startswith(build + "/")]

# The lint build is only configured, never built, so its precompiled headers
# exist as text only: each is read as a plain -include. A copy outside the build
# keeps clang from picking up a .pch or .gch next to it, should one be built.
copies = {}


def plain_pch(match):
    original = match.group(1)
    if original not in copies:
        copy = os.path.join(work, "pch", str(len(copies)), "cmake_pch.hxx")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(original, copy)
        copies[original] = copy
    return "-include " + copies[original]


PCH_USE = re.compile(r"-Xclang -include-pch -Xclang \S+|-include-pch \S+|-Winvalid-pch")
PCH_TEXT = re.compile(r"(?:-Xclang )?-include (?:-Xclang )?(\S*cmake_pch\.hxx)(?=\s)")
for e in entries:
    e["command"] = PCH_TEXT.sub(plain_pch, PCH_USE.sub("", e["command"]))
json.dump(entries, open(os.path.join(work, "compile_commands.json"), "w"))

known = {os.path.realpath(e["file"]) for e in entries}

# Who includes whom, read once: the file names our sources include by quotes.
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
includers_of = {}  # base name of an included file -> the files that include it
headers_wanted = any(n.endswith(".h") for n in names)
if headers_wanted:
    for top in ("src", "tests", "bench", "fuzz"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    path = os.path.realpath(os.path.join(folder, name))
                    with open(path, encoding="utf-8", errors="replace") as f:
                        for included in INCLUDE.findall(f.read()):
                            includers_of.setdefault(os.path.basename(included), []).append(path)


def including_unit(header):
    """A source of the build that includes header, directly or through other headers."""
    seen, queue = {header}, [header]
    while queue:
        current = queue.pop(0)
        for candidate in sorted(includers_of.get(os.path.basename(current), [])):
            if candidate in known:
                return candidate
            if candidate not in seen:
                seen.add(candidate)
                queue.append(candidate)
    return None


sources, kept = [], []
for name in names:
    path = os.path.realpath(os.path.join(root, name))
    if not os.path.isfile(path):
        print(f"skip\t{name}: no such file")
        continue
    kept.append(path)
    if path.endswith(".h"):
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
for k in dict.fromkeys(kept):
    print(f"keep\t{k}")
