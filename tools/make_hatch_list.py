#!/usr/bin/env python3
"""Writes data/HATCHES.LST, the program's seed list of hatch patterns.

Every pattern is built here from a few shapes (parallel lines, crosses, bricks,
dots, tiles); the families are in the list file's syntax:
angle, origin x, origin y, offset x, offset y [, dashes...].
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fam(angle, ox, oy, dx, dy, *dashes):
    parts = [f"{angle:g}", f"{ox:g},{oy:g}", f"{dx:g},{dy:g}"]
    line = ", ".join(parts)
    if dashes:
        line += ", " + ",".join(f"{d:g}" for d in dashes)
    return line


def lines(angle, spacing, shift=0.0):
    return [fam(angle, 0, 0, shift, spacing)]


def cross(angle, spacing):
    return [fam(angle, 0, 0, 0, spacing), fam(angle + 90, 0, 0, 0, spacing)]


def bricks(width, height, angle=0.0):
    # Courses every height; joints every width, shifted half a brick each course.
    return [fam(angle, 0, 0, 0, height),
            fam(angle + 90, 0, 0, -height, width / 2, height, -height)]


def dots(angle, spacing, shift=0.0):
    return [fam(angle, 0, 0, shift, spacing, 0, -spacing)]


def dashed(angle, spacing, dash, gap, shift=0.0):
    return [fam(angle, 0, 0, shift, spacing, dash, -gap)]


def tiles(size, angle=0.0):
    return cross(angle, size)


def herring(size):
    return [fam(45, 0, 0, size, size, size * 1.5, -size / 2),
            fam(135, size * 0.5, size * 0.5, size, -size, size * 1.5, -size / 2)]


def parquet(size, strips):
    out = []
    for i in range(strips):
        out.append(fam(0, 0, i * size / strips, size, size * 2, size, -size))
        out.append(fam(90, size + i * size / strips, size, -size, size * 2, size, -size))
    return out


def zigzag(size):
    return [fam(45, 0, 0, size, size, size * math.sqrt(2) / 2, -size * math.sqrt(2) / 2),
            fam(135, size, 0, size, -size, size * math.sqrt(2) / 2, -size * math.sqrt(2) / 2)]


def shingles(width, height):
    return [fam(0, 0, 0, 0, height),
            fam(90, 0, 0, height, width / 3, height, -2 * height)]


PATTERNS = [
    ("ANSI31", "ANSI Iron", lines(45, 0.125)),
    ("ANSI32", "ANSI Steel", lines(45, 0.375) + [fam(45, 0.176777, 0, 0, 0.375)]),
    ("ANSI33", "ANSI Bronze, Brass, Copper", lines(45, 0.25) + [fam(45, 0.176777, 0, 0, 0.25, 0.125, -0.0625)]),
    ("ANSI34", "ANSI Plastic, Rubber", [fam(45, 0, i * 0.125, 0, 0.75) for i in range(4)]),
    ("ANSI35", "ANSI Fire Brick, Refractory", lines(45, 0.25) + [fam(45, 0.176777, 0, 0, 0.25, 0.3125, -0.0625, 0, -0.0625)]),
    ("ANSI36", "ANSI Marble, Slate, Glass", [fam(45, 0, 0, 0.21875, 0.125, 0.3125, -0.0625, 0, -0.0625)]),
    ("ANSI37", "ANSI Lead, Zinc, Magnesium", [fam(45, 0, 0, 0, 0.125), fam(135, 0, 0, 0, 0.125)]),
    ("ANSI38", "ANSI Aluminium", [fam(45, 0, 0, 0, 0.125), fam(135, 0, 0, 0.25, 0.125, 0.3125, -0.1875)]),
    ("2X2BRIKC", "2 x 2 brick, course", bricks(2, 2)),
    ("2X2BRIKS", "2 x 2 brick, stack", cross(0, 2)),
    ("ANCHORLK", "Anchor lock block", bricks(16, 8) + [fam(0, 0, 4, 0, 8, 2, -14)]),
    ("APPIAN2", "Appian stone, two sizes", bricks(12, 6) + [fam(0, 0, 3, 0, 6, 6, -6)]),
    ("APPIANRN", "Appian stone, running", bricks(18, 6)),
    ("ASPHALT", "Asphalt", dots(45, 0.25, 0.125) + dots(105, 0.3125, 0.2) + dots(165, 0.375, 0.1)),
    ("BOARD", "Board", lines(90, 6) + dashed(0, 1, 6, 6, 3)),
    ("BOARDW", "Board, wide", lines(90, 8) + dashed(0, 1.5, 8, 8, 4)),
    ("BOARDWN", "Board, wide and narrow", lines(90, 8) + [fam(90, 3, 0, 0, 8)] + dashed(0, 1.5, 8, 8, 4)),
    ("CHECKERED", "Checkered plate", dashed(45, 0.5, 0.25, 0.25, 0.25) + dashed(135, 0.5, 0.25, 0.25, 0.25)),
    ("CONC", "Concrete", dots(0, 0.3125, 0.15) + dots(60, 0.375, 0.2) + [fam(50, 0, 0, 0.1, 0.45, 0.06, -0.5, 0.06, -0.3)]),
    ("CROSS", "A series of crosses", [fam(0, 0, 0, 0.25, 0.25, 0.125, -0.375), fam(90, 0.0625, -0.0625, 0.25, 0.25, 0.125, -0.375)]),
    ("CTYSQ6RN", "Country square 6, running", bricks(6, 6)),
    ("CTYSQ6ST", "Country square 6, stack", cross(0, 6)),
    ("CTYSQMK1", "Country square, mixed 1", cross(0, 6) + [fam(0, 0, 3, 6, 6, 3, -3)]),
    ("CTYSQMK2", "Country square, mixed 2", cross(0, 6) + [fam(90, 3, 0, 6, 6, 3, -3)]),
    ("CTYSQRN", "Country square, running", bricks(8, 8)),
    ("CTYSQST", "Country square, stack", cross(0, 8)),
    ("DBLHLNRN", "Double hollow line, running", bricks(12, 4) + [fam(0, 0, 0.5, 0, 4)]),
    ("DBLHLNST", "Double hollow line, stack", cross(0, 4) + [fam(0, 0, 0.5, 0, 4)]),
    ("DELTA", "Triangles", [fam(0, 0, 0, 0, 0.866025), fam(60, 0, 0, 0, 0.866025), fam(120, 0, 0, 0, 0.866025)]),
    ("DIAMONDS", "Diamonds", cross(45, 0.5)),
    ("EARTH2", "Earth", [fam(0, 0, i * 0.09375, 0.375, 0.375, 0.375, -0.375) for i in range(3)]
                        + [fam(90, 0.46875 + i * 0.09375, 0, -0.375, 0.375, 0.375, -0.375) for i in range(3)]),
    ("EGYPT", "Egyptian tile", bricks(12, 8) + [fam(45, 0, 0, 0, 8.485, 2.828, -8.485)]),
    ("FBBRICKC", "Face brick, course", bricks(8, 2.667)),
    ("FBBRICKS", "Face brick, stack", [fam(0, 0, 0, 0, 2.667), fam(90, 0, 0, 0, 8)]),
    ("FINETTA", "Fine stone", [fam(0, 0, 0, 0.25, 0.25, 0.1, -0.15), fam(90, 0, 0, 0.25, 0.25, 0.1, -0.15)]),
    ("GLASS", "Glass", lines(45, 0.25) + [fam(45, 0.0625, 0, 0, 0.25, 0.125, -0.125)]),
    ("GRAVL1", "Gravel", dots(15, 0.25, 0.1) + dots(75, 0.2, 0.05) + dashed(135, 0.3, 0.05, 0.4, 0.2)),
    ("HLNBSK", "Hollow line, basket weave", parquet(4, 2)),
    ("HLNHER", "Hollow line, herringbone", herring(4)),
    ("HLNIST", "Hollow line, stack", cross(0, 4)),
    ("HLNPARQ", "Hollow line, parquet", parquet(4, 3)),
    ("HLNRN", "Hollow line, running", bricks(8, 4)),
    ("HLNST", "Hollow line, straight", lines(0, 4)),
    ("MBLOCKC", "Masonry block, course", bricks(16, 8)),
    ("MBLOCKS", "Masonry block, stack", [fam(0, 0, 0, 0, 8), fam(90, 0, 0, 0, 16)]),
    ("MRBLOCKC", "Masonry Roman block, course", bricks(16, 4)),
    ("MRBLOCKS", "Masonry Roman block, stack", [fam(0, 0, 0, 0, 4), fam(90, 0, 0, 0, 16)]),
    ("MSBLOCKC", "Masonry split block, course", bricks(16, 8) + [fam(0, 0, 4, 8, 8, 8, -8)]),
    ("MSBLOCKS", "Masonry split block, stack", [fam(0, 0, 0, 0, 8), fam(90, 0, 0, 0, 16), fam(0, 0, 4, 0, 8, 8, -8)]),
    ("OCTAGON", "Octagons", [fam(0, 0, 0, 0, 1, 0.414214, -0.585786), fam(90, 0, 0, 0, 1, 0.414214, -0.585786),
                             fam(45, 0.414214, 0, 0.707107, 0.707107, 0.414214, -1.0), fam(135, 0, 0.414214, 0.707107, 0.707107, 0.414214, -1.0)]),
    ("PLUS", "Plus signs", [fam(0, 0, 0, 0.5, 0.5, 0.25, -0.25), fam(90, 0.125, -0.125, 0.5, 0.5, 0.25, -0.25)]),
    ("RBBRICKC", "Rough brick, course", bricks(8, 2.5)),
    ("RBBRICKS", "Rough brick, stack", [fam(0, 0, 0, 0, 2.5), fam(90, 0, 0, 0, 8)]),
    ("SBBRICKC", "Split brick, course", bricks(8, 2) + [fam(0, 0, 1, 4, 2, 4, -4)]),
    ("SBBRICKS", "Split brick, stack", [fam(0, 0, 0, 0, 2), fam(90, 0, 0, 0, 8)]),
    ("SCREEN", "Screen", cross(0, 0.0625)),
    ("SHAKES1", "Shakes", shingles(6, 5)),
    ("SHAKES2", "Shakes, staggered", shingles(8, 5) + [fam(0, 0, 2.5, 2, 5, 2, -6)]),
    ("SHINGLE1", "Shingles", shingles(5, 4)),
    ("SPANTILE", "Spanish tile", shingles(6, 4) + [fam(0, 0, 2, 3, 4, 1.5, -4.5)]),
    ("SQUARDOT", "Squares with dots", cross(0, 1) + [fam(0, 0.5, 0.5, 0, 1, 0, -1)]),
    ("SQDOTS", "Square dot grid", [fam(0, 0, 0, 0, 0.125, 0, -0.125)]),
    ("STIPPLE", "Stipple", dots(0, 0.125, 0.0625) + dots(60, 0.1875, 0.05)),
    ("SUPERDCR", "Decorative", cross(45, 1) + cross(0, 1.414214)),
    ("TES36", "Tessellation 3-6", [fam(0, 0, 0, 0.5, 0.866025, 1, -1), fam(60, 0, 0, 0.5, 0.866025, 1, -1), fam(120, 0, 0, 0.5, 0.866025, 1, -1)]),
    ("TRIDOTS", "Triangular dots", [fam(0, 0, 0, 0.125, 0.216506, 0, -0.25)]),
    ("TURFSTNE", "Turf stone", cross(0, 2) + [fam(0, 0.5, 1, 0, 2, 1, -1), fam(90, 1, 0.5, 0, 2, 1, -1)]),
    ("UNIDECOR", "Unit decorative", cross(0, 4) + cross(45, 2.828427)),
    ("UNIHER", "Unit herringbone", herring(2)),
    ("UNIPARQ", "Unit parquet", parquet(2, 4)),
    ("UNIRN", "Unit running", bricks(4, 2)),
    ("WATER", "Water", dashed(0, 0.125, 0.3125, 0.1875, 0.15625)),
    ("WOOD1", "Wood grain 1", dashed(0, 0.09375, 1.0, 0.25, 0.5) + dashed(2, 0.15625, 0.75, 0.5, 0.3)),
    ("WOOD2", "Wood grain 2", dashed(0, 0.125, 1.5, 0.125, 0.75) + dashed(-3, 0.1875, 1.0, 0.375, 0.4)),
    ("WOOD3", "Wood end grain", dashed(0, 0.0625, 0.5, 0.125, 0.25)),
    ("WOOD4", "Wood, plywood", lines(0, 0.25) + dashed(0, 0.25, 0.75, 0.25, 0.5)),
    ("WOOD8", "Wood, blocking", cross(45, 0.5) + lines(0, 1)),
    ("ZIGZAG", "Zig-zag stairs", [fam(0, 0, 0, 0.25, 0.25, 0.25, -0.25), fam(90, 0.25, 0, 0.25, 0.25, 0.25, -0.25)]),
]


def main():
    assert len(PATTERNS) == 78, len(PATTERNS)
    out = ["; Hatch patterns of Trelvar. Each pattern: *NAME,description, then one",
           "; line per family: angle, origin x,y, offset x,y [, dashes: + drawn, - gap, 0 dot]."]
    for name, description, families in PATTERNS:
        out.append(f"*{name},{description}")
        out.extend(families)
    with open(os.path.join(ROOT, "data", "HATCHES.LST"), "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
