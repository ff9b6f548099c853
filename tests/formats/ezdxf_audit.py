#!/usr/bin/env python3
"""Reads a DXF file with the peer library and audits it; prints one line per
error and the entity counts by kind, exits 1 when the audit found an error.

    ezdxf_audit.py FILE
"""
import collections
import sys

import ezdxf


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    for error in auditor.errors:
        print("error:", error.message)
    counts = collections.Counter(entity.dxftype() for entity in doc.modelspace())
    for kind, count in sorted(counts.items()):
        print("entity:", kind, count)
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    sys.exit(main())
