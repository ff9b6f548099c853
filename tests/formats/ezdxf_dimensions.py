#!/usr/bin/env python3
"""Writes a DXF file of dimensions and a leader with the peer library for the
dimension tests: horizontal, vertical, rotated and aligned linear dimensions
in a millimetre style (the aligned one with variables of its own), a radius
and a diameter dimension; from R2000 on an angular dimension and a leader;
the header's arrow size 0.3.

    ezdxf_dimensions.py OUTPUT VERSION FORMAT    (VERSION R12, R2000, R2010, R2018; FORMAT asc or bin)

Keep the points and texts in step with tests/formats/DxfDimensionsTest.cpp.
"""
import sys

import ezdxf


def main():
    output, version, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    doc = ezdxf.new(version)
    doc.layers.add("Dims", color=3)
    style = doc.dimstyles.new("MM")
    style.dxf.dimtxt = 2.5
    style.dxf.dimasz = 2.0
    style.dxf.dimdec = 3
    style.dxf.dimtad = 1
    style.dxf.dimgap = 0.5
    style.dxf.dimpost = "<> mm"
    doc.header["$DIMASZ"] = 0.3
    msp = doc.modelspace()
    attribs = {"layer": "Dims"}
    msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0), dimstyle="MM", dxfattribs=attribs).render()
    msp.add_linear_dim(base=(20, 4), p1=(15, 0), p2=(15, 8), angle=90, dimstyle="MM", dxfattribs=attribs).render()
    msp.add_linear_dim(base=(30, 5), p1=(30, 0), p2=(40, 3), angle=30, dimstyle="MM", dxfattribs=attribs).render()
    msp.add_aligned_dim(p1=(50, 0), p2=(56, 8), distance=2, dimstyle="Standard", text="%%c<>",
                        override={"dimexo": 0.3, "dimtad": 1}, dxfattribs=attribs).render()
    msp.add_radius_dim(center=(0, 30), radius=5, angle=45, dimstyle="Standard", dxfattribs=attribs).render()
    msp.add_diameter_dim(center=(20, 30), radius=5, angle=30, dimstyle="Standard", dxfattribs=attribs).render()
    if version != "R12":
        msp.add_angular_dim_3p(base=(40, 35), center=(40, 30), p1=(45, 30), p2=(40, 35), dimstyle="Standard",
                               dxfattribs=attribs).render()
        msp.add_leader([(0, 50), (5, 55), (10, 55)], dxfattribs=attribs)
    if fmt == "bin":
        doc.saveas(output, fmt="bin")
    else:
        doc.saveas(output)


if __name__ == "__main__":
    main()
