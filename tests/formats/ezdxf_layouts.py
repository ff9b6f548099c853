#!/usr/bin/env python3
"""Writes a drawing with paper-space layouts, or reads one back.

    ezdxf_layouts.py write FILE VERSION FORMAT    (FORMAT: ascii or binary)
    ezdxf_layouts.py read FILE

The drawing written: in model space a square on layer WALLS, a line on layer
NOTES, a linear dimension, a solid hatch and a leader of three points; the
layout "Sheet A" (first tab) with a viewport of 10 by 10 centred at (5, 5)
that shows the model point (50, 50) at a view height of 100 with NOTES
frozen; the layout "Sheet B" with a viewport of 8 by 6 at (20, 10) turned by
30 degrees, showing (10, 20) at a view height of 12, and a text. The default
layout is deleted, so the active layout is one of these two.

Reading prints each paper layout with its tab order, its viewports and its
leaders, the model's leaders, then the audit's errors; exits 1 on an error.
"""
import sys

import ezdxf


def write(path, version, form):
    doc = ezdxf.new(version, setup=True)
    doc.layers.add("WALLS", color=1)
    doc.layers.add("NOTES", color=3)
    msp = doc.modelspace()
    msp.add_lwpolyline([(40, 40), (60, 40), (60, 60), (40, 60)], close=True, dxfattribs={"layer": "WALLS"})
    msp.add_line((40, 65), (60, 65), dxfattribs={"layer": "NOTES"})
    msp.add_linear_dim(base=(50, 35), p1=(40, 40), p2=(60, 40)).render()
    hatch = msp.add_hatch(color=5)
    hatch.paths.add_polyline_path([(42, 42), (48, 42), (48, 48), (42, 48)], is_closed=True)
    msp.add_leader([(55, 55), (65, 70), (70, 70)])
    sheet_a = doc.layouts.new("Sheet A")
    sheet_b = doc.layouts.new("Sheet B")
    doc.layouts.delete("Layout1")
    sheet_a.dxf.taborder = 1
    sheet_b.dxf.taborder = 2
    a = sheet_a.add_viewport(center=(5, 5), size=(10, 10), view_center_point=(50, 50), view_height=100)
    a.frozen_layers = ["NOTES"]
    b = sheet_b.add_viewport(center=(20, 10), size=(8, 6), view_center_point=(10, 20), view_height=12)
    b.dxf.view_twist_angle = 30
    sheet_b.add_text("SHEET B", dxfattribs={"height": 1.5, "insert": (2, 2)})
    if form == "binary":
        doc.saveas(path, fmt="bin")
    else:
        doc.saveas(path)


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for layout in sorted(doc.layouts, key=lambda l: l.dxf.taborder):
        if layout.is_modelspace:
            continue
        print("layout:", layout.name, layout.dxf.taborder)
        for vp in layout.query("VIEWPORT"):
            d = vp.dxf
            if d.id == 1:
                continue
            print("viewport: %s %g %g %g %g %g %g %g %g %g %g %g %s" % (
                layout.name, d.center[0], d.center[1], d.width, d.height, d.view_center_point[0],
                d.view_center_point[1], d.view_target_point[0], d.view_target_point[1], d.view_height,
                d.view_twist_angle, d.status, ",".join(sorted(vp.frozen_layers))))
        for leader in layout.query("LEADER"):
            print("leader:", layout.name, len(leader.vertices))
    for leader in doc.modelspace().query("LEADER"):
        points = " ".join("%g,%g" % (v[0], v[1]) for v in leader.vertices)
        print("leader: Model", leader.dxf.dimstyle, leader.dxf.has_arrowhead, points)
    for error in auditor.errors:
        print("error:", error.message)
    return 1 if auditor.has_errors else 0


def main():
    if sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3], sys.argv[4])
        return 0
    return read(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
