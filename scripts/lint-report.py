#!/usr/bin/env python3
# Helper of scripts/lint: prints the findings in the files asked for, each once,
# and fails when there is one.
#   lint-report.py WORK [BASE]
# WORK holds one NAME.log and NAME.rc (exit status) per source clang-tidy
# checked and "keep", the files whose findings count, one a line. clang-tidy
# runs with a header filter of the whole tree (a regex naming every changed
# header costs a minute a source), so findings in other headers are dropped
# here. With BASE (a commit) only the lines changed since BASE count, and every
# line of a file git does not track: a change answers for what it wrote, not
# for findings the file held before. A compile error counts wherever it is:
# the source was not checked.
import glob
import os
import re
import subprocess
import sys

work = sys.argv[1]
base = sys.argv[2] if len(sys.argv) > 2 else None
keep = {os.path.realpath(line.strip()) for line in open(os.path.join(work, "keep")) if line.strip()}


def changed_lines():
    """{real path: set of line numbers} changed since base; None for every line."""
    top = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                         check=True).stdout.strip()
    # Only C++ sources are linted; other changed files (test data in a code
    # page, say) need not decode as UTF-8.
    diff = subprocess.run(["git", "diff", "-U0", "-M", "--no-color", "--diff-filter=d", base, "--",
                           "*.cpp", "*.h", "*.inc", "*.def"],
                          capture_output=True, text=True, errors="replace", check=True, cwd=top).stdout
    lines, current = {}, None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            current = os.path.realpath(os.path.join(top, name[2:])) if name.startswith("b/") else None
            if current is not None:
                lines.setdefault(current, set())
        elif line.startswith("@@") and current is not None:
            match = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            start, count = int(match.group(1)), int(match.group(2) or 1)
            lines[current].update(range(start, start + count))
    untracked = subprocess.run(["git", "ls-files", "--others", "--exclude-standard"], capture_output=True,
                               text=True, check=True, cwd=top).stdout.split()
    for name in untracked:
        lines[os.path.realpath(os.path.join(top, name))] = None
    return lines


changed = changed_lines() if base else None


def counts(path, line):
    path = os.path.realpath(path)
    if path not in keep:
        return False
    if changed is None:
        return True
    if path not in changed:
        return False
    return changed[path] is None or line in changed[path]


DIAGNOSTIC = re.compile(r"^(\S[^:]*):(\d+):\d+: (warning|error): .*?(\[([^\]]*)\])?$")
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
            checks = match.group(5) or ""
            shown = (counts(match.group(1), int(match.group(2))) or "clang-diagnostic-error" in checks) \
                and line not in seen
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

# clang-tidy 14 cannot tell Hungarian prefixes from camelCase (m_bShown passes
# camelBack), so declarations with one are looked for here.
HUNGARIAN = re.compile(
    r"^\s*(static\s+|mutable\s+|const\s+|inline\s+)*[A-Za-z_][A-Za-z0-9_:<>, ]*[*&]?\s+[*&]?"
    r"(m_(b|n|i|l|u|w|dw|d|f|p|lp|pfn|sz|psz|lpsz|str|pt|rc|h)[A-Z][A-Za-z0-9_]*)\s*(=[^=]|\{|\[|;)")
NOT_DECLARATION = re.compile(r"^\s*(return|else|case|delete)\b")
root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
for path in sorted(keep):
    if not os.path.isfile(path):
        continue
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            if HUNGARIAN.match(text) and not NOT_DECLARATION.match(text) and counts(path, number):
                print(f"{os.path.relpath(path, root)}:{number}: member with a Hungarian prefix; name it m_camelCase")
                found = True
sys.exit(1 if found else 0)
