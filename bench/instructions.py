#!/usr/bin/env python3
"""Instructions per timed step of a benchmark, under callgrind.

    python3 bench/instructions.py BENCH NAME [NAME ...]

runs each benchmark NAME of the program BENCH alone under
`valgrind --tool=callgrind` (for ZH_MIN_TIME seconds of its own, 1 by
default) and prints the instructions of its timed step, inclusive, per
step: the benchmark calls `timed(step)` (a function never inlined) for each
timed step, and the sum of those calls' inclusive costs over their number is
the figure. What the benchmark does around the step (opening the window, its
first steps, what comes between keystrokes) is not counted. ZH_STEP names
another function to count.
"""

import os
import re
import subprocess
import sys
import tempfile


def arcs(path):
    """Yields (callee name, calls, inclusive instructions) for every call arc."""
    names = {}  # callgrind compresses names: "(12) name" first, "(12)" after

    def name_of(entry):
        m = re.match(r"\((\d+)\)(?: (.*))?", entry)
        if not m:
            return entry
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names.get(m.group(1), entry)

    callee, calls = None, 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith(("fn=", "fl=", "fi=", "fe=", "cfl=", "cfi=", "ob=", "cob=")):
                key, _, entry = line.partition("=")
                if key == "fn":
                    name_of(entry)
                continue
            if line.startswith("cfn="):
                callee = name_of(line[4:])
                continue
            if line.startswith("calls="):
                calls = int(line[6:].split()[0])
                continue
            if calls and callee is not None and line and (line[0].isdigit() or line[0] in "+-*"):
                parts = line.split()
                yield callee, calls, int(parts[1]) if len(parts) > 1 else 0
                callee, calls = None, 0


def per_call(bench, name, step):
    """Instructions per call of `step` in the benchmark `name`, and the calls."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "callgrind.out")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, bench,
             "--benchmark_filter=^" + re.escape(name) + "$",
             "--benchmark_min_time=" + os.environ.get("ZH_MIN_TIME", "1")],
            env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        calls = cost = 0
        for callee, n, c in arcs(out):
            if re.search(r"(^|[\s:])" + re.escape(step) + r"\(", callee):
                calls += n
                cost += c
    return (cost / calls if calls else float("nan")), calls


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench = sys.argv[1]
    for name in sys.argv[2:]:
        instructions, calls = per_call(bench, name, os.environ.get("ZH_STEP", "timed"))
        print(f"{name}: {instructions / 1000:.1f} k instructions a step ({calls} steps)", flush=True)


if __name__ == "__main__":
    main()
