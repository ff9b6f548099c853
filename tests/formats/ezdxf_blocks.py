#!/usr/bin/env python3
"""Writes a DXF file of blocks with the peer library for the peer tests: a
block with a base point and an attribute definition, a block placing it,
flipped, turned and arrayed references, one with an attribute.

    ezdxf_blocks.py OUTPUT VERSION FORMAT    (VERSION R12, R2000, R2010, R2018; FORMAT asc or bin)

Keep the counts and coordinates in step with tests/formats/DxfPeerTest.cpp.
"""
import sys

import ezdxf


def main():
    output, version, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    doc = ezdxf.new(version)
    doc.layers.add("Walls", color=1)
    door = doc.blocks.new("DOOR", base_point=(10, 5))
    door.add_line((10, 5), (20, 5))
    door.add_attdef("WIDTH", (12, 6), dxfattribs={"height": 0.25, "prompt": "Width?"})
    frame = doc.blocks.new("FRAME")
    frame.add_circle((0, 0), 1)
    frame.add_blockref("DOOR", (1, 1), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    msp = doc.modelspace()
    msp.add_blockref("FRAME", (100, 50), dxfattribs={"layer": "Walls"})
    flipped = msp.add_blockref("DOOR", (0, 0), dxfattribs={"xscale": -1})
    flipped.add_attrib("WIDTH", "900", (2, 1), dxfattribs={"height": 0.25})
    msp.add_blockref("DOOR", (0, 20), dxfattribs={"rotation": 90}).grid(size=(2, 3), spacing=(5, 4))
    if fmt == "bin":
        doc.saveas(output, fmt="bin")
    else:
        doc.saveas(output)


if __name__ == "__main__":
    main()
