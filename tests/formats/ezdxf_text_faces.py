#!/usr/bin/env python3
"""Writes a DXF file whose text styles name TrueType faces the way the peer
library stores them (the typeface in the style's extended data), one text in
each style:

    ezdxf_text_faces.py FILE FACE...
"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2010")
    model = doc.modelspace()
    for index, face in enumerate(sys.argv[2:]):
        name = "FACE%d" % index
        style = doc.styles.new(name, dxfattribs={"font": face.replace(" ", "") + ".ttf"})
        style.set_extended_font_data(face)
        model.add_text("Lot %d" % index, dxfattribs={"style": name, "height": 2.5}).set_placement((0, 4 * index))
    doc.saveas(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
