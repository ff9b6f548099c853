#!/usr/bin/env python3
"""Writes a DXF file of the remaining entity kinds with the peer library for
the import tests: a solid, a trace, a solid triangle, a 3D face of four
corners, one whose last corner is its first, a wipeout, and three images
(a web address and one missing file named twice in different case).

    ezdxf_other_kinds.py OUTPUT VERSION FORMAT    (VERSION R2000, R2010, R2018; FORMAT asc or bin)

Keep the points and names in step with tests/formats/DxfOtherKindsTest.cpp.
"""
import sys

import ezdxf


def main():
    output, version, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    doc = ezdxf.new(version)
    doc.layers.add("Kinds", color=4)
    msp = doc.modelspace()
    attribs = {"layer": "Kinds"}
    msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)], dxfattribs=attribs)
    msp.add_trace([(10, 0), (14, 0), (10, 1), (14, 1)], dxfattribs=attribs)
    msp.add_solid([(20, 0), (24, 0), (22, 3), (22, 3)], dxfattribs=attribs)
    msp.add_3dface([(0, 10, 0), (4, 10, 1), (4, 14, 2), (0, 14, 3)], dxfattribs=attribs)
    msp.add_3dface([(10, 10, 1), (14, 10, 2), (12, 14, 3), (10, 10, 1)], dxfattribs=attribs)
    wipeout = msp.add_wipeout([(20, 10), (26, 10), (26, 13), (20, 13)])
    wipeout.dxf.layer = "Kinds"
    web = doc.add_image_def(filename="http://example.com/plan.jpg", size_in_pixel=(64, 32))
    missing = doc.add_image_def(filename="/no/such/folder/Missing.png", size_in_pixel=(10, 10))
    again = doc.add_image_def(filename="/no/such/folder/MISSING.PNG", size_in_pixel=(10, 10))
    msp.add_image(web, insert=(0, 20), size_in_units=(6.4, 3.2), dxfattribs=attribs)
    msp.add_image(missing, insert=(10, 20), size_in_units=(1, 1), dxfattribs=attribs)
    msp.add_image(again, insert=(12, 20), size_in_units=(1, 1), dxfattribs=attribs)
    if fmt == "bin":
        doc.saveas(output, fmt="bin")
    else:
        doc.saveas(output)


if __name__ == "__main__":
    main()
