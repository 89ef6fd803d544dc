#!/usr/bin/env python3
"""Checks that the parts of a QtTest executable registered as several CTest tests cover each of its
test functions, and each data row of a function split by rows, exactly once.

    testparts-check.py <test-executable> --part <name> <selector>... [--part <name> <selector>...]

A selector is what the part's run passes to QtTest: a function name, or "function:row". The lists
come from the executable itself (-functions, -datatags), so a function or a row added later and
given to no part fails this check instead of going unrun.
"""
import subprocess
import sys


def run(exe, option):
    # -functions and -datatags list without running a test (the _data functions only build tables).
    p = subprocess.run([exe, option], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if p.returncode != 0:
        sys.exit("FAIL: %s %s exited with %d:\n%s" % (exe, option, p.returncode, p.stderr.decode(errors="replace")))
    return p.stdout.decode("latin-1").splitlines()


def main(argv):
    if len(argv) < 4 or argv[2] != "--part":
        sys.exit(__doc__)
    exe = argv[1]
    parts = []  # (part, selector)
    current = None
    args = iter(argv[2:])
    for a in args:
        if a == "--part":
            current = next(args, None)
            if current is None:
                sys.exit("FAIL: --part without a name")
            continue
        parts.append((current, a))

    functions = []
    for line in run(exe, "-functions"):
        line = line.strip()
        if line.endswith("()"):
            functions.append(line[:-2])
    if not functions:
        sys.exit("FAIL: %s lists no test function" % exe)
    rows = {f: [] for f in functions}
    for line in run(exe, "-datatags"):
        # "<class> <function>[ <row>]": the row may hold spaces.
        fields = line.split(" ", 2)
        if len(fields) == 3 and fields[1] in rows:
            rows[fields[1]].append(fields[2])

    problems = []
    whole = {}  # function -> parts naming it whole
    byrow = {}  # (function, row) -> parts naming that row
    for part, selector in parts:
        function, colon, row = selector.partition(":")
        if function not in rows:
            problems.append("part %s: no test function %s" % (part, function))
        elif not colon:
            whole.setdefault(function, []).append(part)
        elif row not in rows[function]:
            problems.append("part %s: %s has no data row \"%s\"" % (part, function, row))
        else:
            byrow.setdefault((function, row), []).append(part)
    for f in functions:
        named = whole.get(f, [])
        splits = sorted({p for (g, _), ps in byrow.items() if g == f for p in ps})
        if len(named) > 1:
            problems.append("%s is run by parts %s" % (f, ", ".join(named)))
        if named and splits:
            problems.append("%s is run whole by part %s and by rows in %s" % (f, named[0], ", ".join(splits)))
        if not named and not splits:
            problems.append("%s is in no part" % f)
        if not named and splits:
            for r in rows[f]:
                ps = byrow.get((f, r), [])
                if not ps:
                    problems.append("%s:%s is in no part" % (f, r))
                elif len(ps) > 1:
                    problems.append("%s:%s is run by parts %s" % (f, r, ", ".join(ps)))
    if problems:
        print("FAIL: the parts of %s do not run each test once:" % exe)
        for p in problems:
            print("  " + p)
        return 1
    print("%d test functions in %d parts, each once" % (len(functions), len({p for p, _ in parts})))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
