#!/usr/bin/env python3
# Helper of scripts/lint: prints the findings of clang-tidy's logs that lie in
# the files asked for, each once, and fails when there is one.
#   lint-report.py WORK KEEP_LIST
# WORK holds one NAME.log and NAME.rc (exit status) per checked source; KEEP_LIST
# names the files whose findings count, one a line. clang-tidy is run with a
# header filter of the whole tree (a regex naming every changed header costs a
# minute a source), so findings in other headers are dropped here. A compile
# error counts wherever it is: the source was not checked.
import glob
import os
import re
import sys

work, keep_list = sys.argv[1], sys.argv[2]
keep = {os.path.realpath(line.strip()) for line in open(keep_list) if line.strip()}
DIAGNOSTIC = re.compile(r"^(\S[^:]*):\d+:\d+: (warning|error): .*?(\[([^\]]*)\])?$")
SUMMARY = re.compile(r"^\d+ (warning|error)s? (and \d+ errors? )?generated\.$")

seen = set()
found = False
for log in sorted(glob.glob(os.path.join(work, "*.log"))):
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    rc_file = log[:-4] + ".rc"
    rc = int(open(rc_file).read().strip() or 1) if os.path.exists(rc_file) else 1
    any_diagnostic = False
    shown = False
    for line in lines:
        match = DIAGNOSTIC.match(line)
        if match:
            any_diagnostic = True
            checks = match.group(4) or ""
            counts = os.path.realpath(match.group(1)) in keep or "clang-diagnostic-error" in checks
            shown = counts and line not in seen
            if shown:
                seen.add(line)
                found = True
        if shown and not SUMMARY.match(line):
            print(line)
    if rc != 0 and not any_diagnostic:
        # clang-tidy failed without a finding: an unknown flag, a crash.
        print(f"scripts/lint: clang-tidy failed on {os.path.basename(log)[:-4]}:")
        print("\n".join(lines[-20:]))
        found = True
sys.exit(1 if found else 0)
