#!/usr/bin/env python3
"""Writes a DXF file of every entity kind the DXF import converts, with the
peer library, for the peer tests.

    ezdxf_every_kind.py OUTPUT VERSION FORMAT    (VERSION R12, R2000, R2010, R2018; FORMAT asc or bin)

Keep the counts, layers and coordinates in step with tests/formats/DxfPeerTest.cpp.
"""
import sys

import ezdxf

VERSIONS = {"R12": "R12", "R2000": "R2000", "R2010": "R2010", "R2018": "R2018"}


def main():
    output, version, fmt = sys.argv[1], VERSIONS[sys.argv[2]], sys.argv[3]
    doc = ezdxf.new(version)
    doc.linetypes.add("DASHED2", pattern=[0.75, 0.5, -0.25], description="Dashed __ __")
    doc.layers.add("Walls", color=1, linetype="DASHED2")
    hidden = doc.layers.add("Hidden", color=3)
    hidden.off()
    doc.layers.add("12", color=5)
    msp = doc.modelspace()
    msp.add_line((0, 0, 0), (10, 0, 0), dxfattribs={"layer": "Walls"})
    msp.add_line((0, 1), (10, 1), dxfattribs={"layer": "Walls", "color": 30})
    msp.add_arc((5, 5), 2, 350, 10, dxfattribs={"layer": "Hidden"})
    msp.add_circle((1, 2), 3, dxfattribs={"layer": "12"})
    msp.add_point((4, 4, 0))
    # Old-style polylines: one 2D with a bulge, one 3D.
    polyline = msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], dxfattribs={"layer": "Walls"})
    polyline.vertices[0].dxf.bulge = 0.5
    msp.add_polyline3d([(0, 0, 1), (1, 0, 2), (1, 1, 3)])
    if version != "R12":
        doc.layers.get("Walls").dxf.lineweight = 50
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0.1, 0.2, 0), (5, 5, 0, 0, 0), (0, 5, 0, 0, 0)],
                           format="xyseb", close=True, dxfattribs={"lineweight": 35})
        msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
        msp.add_ellipse((10, 0), major_axis=(0, 3), ratio=0.25, start_param=0.5, end_param=2.0)
        msp.add_spline([(0, 0), (1, 2), (3, 1), (5, 3)])
        msp.add_open_spline([(0, 0), (1, 1), (2, 0), (3, 1), (4, 0)], degree=3)
        msp.add_line((0, 20), (5, 20), dxfattribs={"true_color": 0x123456})
    # Texts last, so that the entities above keep their places.
    msp.add_text("Slope 90%%d", dxfattribs={"insert": (0, 9), "height": 2.5, "layer": "Walls"})
    if version != "R12":
        msp.add_mtext("\\fArial|b0|i0;Line one\\PLine two", dxfattribs={"insert": (0, 30), "char_height": 1.0})
    if fmt == "bin":
        doc.saveas(output, fmt="bin")
    else:
        doc.saveas(output)


if __name__ == "__main__":
    main()
