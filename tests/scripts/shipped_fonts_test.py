#!/usr/bin/env python3
"""The README's promise on the shipped fonts: tv_make_fonts of this build
writes every font of data/Fonts again to the very bytes.

  shipped_fonts_test.py TV_MAKE_FONTS DATA_FONTS_FOLDER

Exits 77 (skipped) when the Debian sources of the fonts are not installed."""
import os
import subprocess
import sys
import tempfile

HERSHEY = "/usr/share/hershey-fonts"
DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SKIPPED = 77


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def main():
    tool, shipped_folder = sys.argv[1], sys.argv[2]
    missing = [p for p in (HERSHEY, DEJAVU_SANS) if not os.path.exists(p)]
    if missing:
        print("skipped: the fonts' sources are not installed (hershey-fonts-data, fonts-dejavu-core): "
              + ", ".join(missing))
        return SKIPPED
    shipped = sorted(n for n in os.listdir(shipped_folder) if n.lower().endswith(".zqf"))
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([tool, out, HERSHEY, DEJAVU_SANS], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{tool} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
            return 1
        written = sorted(os.listdir(out))
        faults = []
        if written != shipped:
            faults.append(f"fonts written {written}, shipped {shipped}")
        for name in shipped:
            path = os.path.join(out, name)
            if not os.path.exists(path):
                continue
            with open(path, "rb") as f:
                made = f.read()
            with open(os.path.join(shipped_folder, name), "rb") as f:
                kept = f.read()
            if made != kept:
                faults.append(f"{name}: {len(made)} bytes written, {len(kept)} shipped, "
                              f"first difference at byte {first_difference(made, kept)}")
            else:
                print(f"{name}: {len(made)} bytes, the same")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
