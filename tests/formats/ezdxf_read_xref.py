#!/usr/bin/env python3
"""Prints what the peer library reads of the external references of a DXF
file: one "xref NAME FLAGS PATH" line per XREF block, one "insert NAME X Y
XSCALE YSCALE ROTATION" line per model-space reference of such a block.

    ezdxf_read_xref.py FILE
"""
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    xrefs = set()
    for block in doc.blocks:
        if block.block.dxf.flags & 4:
            xrefs.add(block.name)
            print("xref %s %d %s" % (block.name, block.block.dxf.flags, block.block.dxf.get("xref_path", "")))
    for insert in doc.modelspace().query("INSERT"):
        if insert.dxf.name in xrefs:
            p = insert.dxf.insert
            print("insert %s %.9g %.9g %.9g %.9g %.9g" % (insert.dxf.name, p.x, p.y, insert.dxf.xscale,
                                                          insert.dxf.yscale, insert.dxf.rotation))


if __name__ == "__main__":
    main()
