#!/usr/bin/env python3
"""Reads DXF files with the peer library and audits each; prints one JSON line
per file: the audit's errors and fixes, the loader's repairs, each named
block's name with its attribute definitions (tag, default, prompt), and the
polylines of blocks (in an R12 file the library's loader gives each one a
SEQEND of its own besides the file's, which its audit then deletes). Exits 1
when the audit of any file found an error.

    ezdxf_block_names.py FILE...
"""
import json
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


def main():
    warnings = Warnings()
    logging.getLogger("ezdxf").addHandler(warnings)
    failed = False
    for path in sys.argv[1:]:
        warnings.messages = []
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        blocks = {}
        polylines = sum(len(block.query("POLYLINE")) for block in doc.blocks)
        for block in doc.blocks:
            if block.name.startswith("*"):
                continue
            blocks[block.name] = [
                [attdef.dxf.tag, attdef.dxf.text, attdef.dxf.get("prompt", "")]
                for attdef in block.query("ATTDEF")
            ]
        failed = failed or auditor.has_errors
        print(json.dumps({
            "file": path,
            "errors": [error.message for error in auditor.errors],
            "fixes": [fix.message for fix in auditor.fixes],
            "warnings": warnings.messages,
            "blocks": blocks,
            "block_polylines": polylines,
        }))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
