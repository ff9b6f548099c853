#!/usr/bin/env python3
"""Writes two DXF files with the peer library for the peer tests: plan.dxf,
its base point at (10, 0), with a block DOOR (one line) and in its model a
line and DOOR placed at (5, 5); and host.dxf, whose model places plan.dxf as
the external reference PLAN at (100, 0).

    ezdxf_xref.py FOLDER VERSION FORMAT    (VERSION R12, R2000, R2010, R2018; FORMAT asc or bin)

Keep the counts and coordinates in step with tests/formats/DxfPeerTest.cpp.
"""
import os
import sys

import ezdxf


def save(doc, path, fmt):
    if fmt == "bin":
        doc.saveas(path, fmt="bin")
    else:
        doc.saveas(path)


def main():
    folder, version, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    plan = ezdxf.new(version)
    plan.header["$INSBASE"] = (10, 0, 0)
    plan.blocks.new("DOOR").add_line((0, 0), (1, 0))
    msp = plan.modelspace()
    msp.add_line((10, 10), (20, 10))
    msp.add_blockref("DOOR", (5, 5))
    save(plan, os.path.join(folder, "plan.dxf"), fmt)
    host = ezdxf.new(version)
    host.add_xref_def("plan.dxf", "PLAN")
    host.modelspace().add_blockref("PLAN", (100, 0))
    save(host, os.path.join(folder, "host.dxf"), fmt)


if __name__ == "__main__":
    main()
