#!/usr/bin/env python3
"""Reads a DXF file with the peer library and audits it; prints one line per
error and the entity counts by kind, exits 1 when the audit found an error.
Texts and names are printed with the \\U+XXXX escapes of files before R2007
undone by the library's own decoder.

    ezdxf_audit.py FILE
"""
import collections
import logging
import sys

import ezdxf


class Warnings(logging.Handler):
    """The loader's repairs, which it logs instead of failing."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def decode(text):
    return ezdxf.decode_dxf_unicode(text)


def main():
    warnings = Warnings()
    logging.getLogger("ezdxf").addHandler(warnings)
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    for message in warnings.messages:
        print("warning:", message)
    for fix in auditor.fixes:
        print("fixed:", fix.message)
    for error in auditor.errors:
        print("error:", error.message)
    counts = collections.Counter(entity.dxftype() for entity in doc.modelspace())
    for kind, count in sorted(counts.items()):
        print("entity:", kind, count)
    for text in doc.modelspace().query("TEXT"):
        print("text:", decode(text.dxf.text))
    for insert in doc.modelspace().query("INSERT"):
        for attrib in insert.attribs:
            print("attrib:", decode(insert.dxf.name), decode(attrib.dxf.tag), decode(attrib.dxf.text))
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        members = collections.Counter(entity.dxftype() for entity in block)
        for kind, count in sorted(members.items()):
            print("block:", decode(block.name), kind, count)
    return 1 if auditor.has_errors else 0


if __name__ == "__main__":
    sys.exit(main())
