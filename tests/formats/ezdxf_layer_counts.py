#!/usr/bin/env python3
"""Reads a DXF file with the peer library, audits it and prints the entity
counts of the model space by layer and kind; exits 1 on an audit error.

    ezdxf_layer_counts.py FILE
"""
import collections
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    for fix in auditor.fixes:
        print("fixed:", fix.message)
    for error in auditor.errors:
        print("error:", error.message)
    counts = collections.Counter((entity.dxf.layer, entity.dxftype()) for entity in doc.modelspace())
    for (layer, kind), count in sorted(counts.items()):
        print("layer:", layer, kind, count)
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    sys.exit(main())
