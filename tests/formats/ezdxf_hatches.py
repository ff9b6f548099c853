#!/usr/bin/env python3
"""Writes a DXF file of hatches with the peer library, for the hatch import tests.

    ezdxf_hatches.py OUTPUT VERSION FORMAT    (VERSION R2000, R2010, R2018; FORMAT asc or bin)

Keep the shapes in step with tests/formats/DxfHatchTest.cpp.
"""
import sys

import ezdxf


def main():
    output, version, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    doc = ezdxf.new(version)
    doc.layers.add("Fills", color=2)
    msp = doc.modelspace()

    # 1. Solid: a 10 x 10 square with a half-circle bulge on its top edge, a 2 x 2 island.
    solid = msp.add_hatch(color=1, dxfattribs={"layer": "Fills"})
    solid.paths.add_polyline_path([(0, 0, 0), (10, 0, 0), (10, 10, 1.0), (0, 10, 0)], is_closed=True, flags=1)
    solid.paths.add_polyline_path([(4, 4), (6, 4), (6, 6), (4, 6)], is_closed=True, flags=16)

    # 2. Pattern ANSI31 at 45 degrees, scale 2: an edge path of two lines and a
    # half circle (radius 5 about (25, 0)), and a full-circle island.
    pattern = msp.add_hatch(color=3)
    pattern.set_pattern_fill("ANSI31", angle=45, scale=2)
    edges = pattern.paths.add_edge_path(flags=1)
    edges.add_line((20, 0), (30, 0))
    edges.add_arc((25, 0), 5, 0, 180, ccw=True)
    island = pattern.paths.add_edge_path(flags=16)
    island.add_arc((25, 2), 1, 0, 360)

    # 3. Solid: a full ellipse edge, axes 4 and 2 about (50, 0).
    ellipse = msp.add_hatch(color=4)
    path = ellipse.paths.add_edge_path()
    path.add_ellipse((50, 0), major_axis=(4, 0), ratio=0.5, start_angle=0, end_angle=360)

    # 4. Solid: a closed path of a spline edge from (60, 0) to (70, 0) through its
    # control points, closed by a line.
    spline = msp.add_hatch(color=5)
    path = spline.paths.add_edge_path()
    path.add_spline(control_points=[(60, 0), (62, 5), (68, 5), (70, 0)], degree=3)
    path.add_line((70, 0), (60, 0))

    # 5. A gradient (R2004 and later): a fill of its first colour.
    if version != "R2000":
        gradient = msp.add_hatch()
        gradient.set_gradient((255, 0, 0), (0, 0, 255))
        gradient.paths.add_polyline_path([(80, 0), (90, 0), (90, 10)], is_closed=True)

    # 6. A pattern the program lacks, twice under names that differ in case.
    for name in ("NOSUCHPAT", "nosuchpat"):
        missing = msp.add_hatch()
        missing.set_pattern_fill(name, scale=1)
        missing.paths.add_polyline_path([(0, 20), (5, 20), (5, 25)], is_closed=True)

    # 7. A clockwise arc edge: the lower half circle about (100, 0), radius 5, from (95, 0) to (105, 0).
    clockwise = msp.add_hatch(color=6)
    path = clockwise.paths.add_edge_path()
    path.add_arc((100, 0), 5, 180, 0, ccw=False)
    path.add_line((105, 0), (95, 0))

    if fmt == "bin":
        doc.saveas(output, fmt="bin")
    else:
        doc.saveas(output)


if __name__ == "__main__":
    main()
