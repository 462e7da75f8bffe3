#!/usr/bin/env python3
"""Two builds of zhuheng-cli side by side, byte for byte: random step
sequences at every window and random batch tables, each run by both
programs, comparing standard output, standard error, exit status and every
file they write (reports, sheets, results tables; a workbook by the files
inside it, its creation time aside). A measuring aid for work that must not
change what the program writes, not part of the product:

    python3 bench/differential.py OLD_CLI NEW_CLI [--seed N] [--sequences N]
                                  [--tables N] [--commands N] [--jobs N]

It prints one line per difference with what reproduces it, and exits 1 when
there was any.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

# Texts engineers type half-finished, paste or mistype, and numbers at and
# past the edges of the ranges (as the monkey types them).
HOSTILE = [
    "", "-", "+", ".", "-.", "1.", "1e", "1e+", "1,", ",5", "1,500", "1.2.3", "--1", "12abc",
    "1 2", "  5  ", "\t5", "0x10", "&H10", "&O777", "abc", "nan", "inf", "-inf", "１２", "５．５",
    "\u30003", "0", "-0", "0.0000001", "1e-5", "1e-45", "1e-320", "4.9e-324", "-1", "-2000",
    "99999999", "2147483648", "1e15", "1e16", "-1e16", "4e38", "3.5e38", "1e300", "1e308",
    "-1e308", "1.7976931348623157e308", "1e309", "0.5", "1", "2", "3", "4", "10", "25", "90",
    "180", "1000", "=1+1", "@x", "a\"b", "a,b", "x\ny", "\x7f", "a\u0085b", "\x1b[31m", "\x01",
    "back\\slash", "\tTab\r\x0c\x08", "\U0001F600",
]

FACTORS = [0, 0.1, 0.5, 0.9, 1, 1.1, 1.37, 2, 3, 10, -1]


def run(cli, args, cwd):
    try:
        p = subprocess.run([cli] + args, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=60)
    except subprocess.TimeoutExpired:
        return "timed out", b"", b""
    return p.returncode, p.stdout, p.stderr


def windows(cli):
    """Every window with its controls, and the item count of each list."""
    out = subprocess.run([cli, "--list"], capture_output=True, check=True).stdout.decode()
    found = {}
    for line in out.splitlines():
        name = line.split("\t")[0]
        doc = json.loads(subprocess.run([cli, name], capture_output=True).stdout)
        controls = doc["controls"]
        for cname, c in controls.items():
            if c["kind"] == "list":
                k = 0
                while subprocess.run([cli, name, f"{cname}#{k}", "--get", cname],
                                     capture_output=True).returncode != 2 and k < 64:
                    k += 1
                c["items"] = k
        found[name] = controls
    return found


def typed(r, c):
    """What a person types into a control."""
    choice = r.randrange(6)
    if choice < 2:
        return r.choice(HOSTILE)
    base = c.get("text", "")
    try:
        v = float(base) if base else 10.0
    except ValueError:
        v = 10.0
    x = v * r.choice(FACTORS) + r.randrange(3)
    if choice == 2:
        return str(int(x)) if r.random() < 0.5 else repr(round(x, r.randrange(4)))
    if choice == 3:
        return f"{x:.{r.randrange(6)}f}"
    return base


def usable(controls):
    """The controls a person sees and can use, as a fresh window shows them."""
    return [n for n, c in controls.items() if c["visible"] and c["enabled"]]


def random_step(r, controls):
    name = r.choice(usable(controls) if r.random() < 0.8 else list(controls))
    c = controls[name]
    kind = c["kind"]
    if kind == "list" and c.get("items") and r.random() < 0.5:
        return f"{name}#{r.randrange(c['items'])}"
    if kind in ("text", "area", "list"):
        return f"{name}={typed(r, c)}"
    if kind == "picture":
        return None
    return f"{name}!"


def presses(controls):
    """The buttons that calculate, or else every button."""
    buttons = [n for n, c in controls.items() if c["kind"] == "button"]
    calculating = [n for n in buttons if "计" in controls[n].get("text", "")
                   and "计算书" not in controls[n].get("text", "")]
    return calculating or buttons


def files_of(folder):
    """Every file a run left, by name, a workbook by its members."""
    out = {}
    for root, _, names in os.walk(folder):
        for n in names:
            path = os.path.join(root, n)
            rel = os.path.relpath(path, folder)
            if n.endswith(".xlsx") and zipfile.is_zipfile(path):
                with zipfile.ZipFile(path) as z:
                    for m in sorted(z.namelist()):
                        data = z.read(m)
                        if m == "docProps/core.xml":
                            data = re.sub(rb"<dcterms:(created|modified)[^<]*</dcterms:\1>", b"",
                                          data)
                        out[rel + "!" + m] = data
            else:
                with open(path, "rb") as f:
                    out[rel] = f.read()
    return out


def compare(old, new, args, prepare=None):
    """Runs both programs in fresh folders; the difference, or None."""
    results = []
    for cli in (old, new):
        folder = tempfile.mkdtemp(prefix="zh-diff-")
        try:
            if prepare:
                prepare(folder)
            results.append((run(cli, args, folder), files_of(folder)))
        finally:
            shutil.rmtree(folder)
    (a, fa), (b, fb) = results
    for what, x, y in (("exit status", a[0], b[0]), ("stdout", a[1], b[1]),
                       ("stderr", a[2], b[2])):
        if x != y:
            return f"{what} differs"
    if fa.keys() != fb.keys():
        return f"files differ: {sorted(fa.keys() ^ fb.keys())}"
    for k in fa:
        if fa[k] != fb[k]:
            return f"file {k} differs"
    return None


def sequence_case(r, window, controls):
    steps = []
    for _ in range(r.randrange(1, 14)):
        s = random_step(r, controls)
        if s:
            steps.append(s)
    for _ in range(r.randrange(3) if presses(controls) else 0):
        steps.insert(r.randrange(len(steps) + 1), r.choice(presses(controls)) + "!")
    args = [window] + steps + ["--today", "2003-07-15"]
    prepare = None
    if r.random() < 0.2:
        # The same steps as a case file, a few more after it.
        case = json.dumps({"format": 1, "window": window, "steps": steps}, ensure_ascii=False)
        more = [s for s in (random_step(r, controls) for _ in range(r.randrange(3))) if s]
        args = ["--case", "case.zhc"] + more + ["--today", "2003-07-15"]

        def prepare(folder):
            with open(os.path.join(folder, "case.zhc"), "w", encoding="utf-8") as f:
                f.write(case)
    tail = r.randrange(8)
    if tail == 0:
        names = list(controls)
        args += sum((["--get", r.choice(names)] for _ in range(r.randrange(1, 4))), [])
    elif tail == 1:
        args += ["--sheet", "sheet." + r.choice(["json", "html", "txt", "md"]),
                 "--project", "工程", "--member", "KL-1"]
    elif tail == 2:
        args += ["--save-report", "report.doc"]
    return args, prepare


def table_case(r, window, controls):
    inputs = [n for n in (usable(controls) if r.random() < 0.8 else controls)
              if controls[n]["kind"] in ("text", "area", "list")]
    columns = r.sample(inputs, min(len(inputs), r.randrange(1, 6)))
    header = []
    for n in columns:
        pick = controls[n]["kind"] == "list" and controls[n].get("items") and r.random() < 0.5
        header.append(n + "#" if pick else n)
    if r.random() < 0.2:
        header.insert(r.randrange(len(header) + 1), "member")
    rows = []
    for _ in range(r.randrange(1, 40)):
        row = []
        for h in header:
            if h == "member":
                row.append(r.choice(["KL-1", "KL-2", "", "con", "a/b"]))
            elif h.endswith("#"):
                row.append(str(r.randrange(controls[h[:-1]]["items"])) if r.random() < 0.9
                           else r.choice(["", "-1", "x", "99"]))
            else:
                row.append("" if r.random() < 0.15 else typed(r, controls[h]))
        if r.random() < 0.03:
            row = [""] * len(row)
        if r.random() < 0.03:
            row.append("extra")
        rows.append(row)

    def cell(s):
        return '"' + s.replace('"', '""') + '"' if any(ch in s for ch in ',"\r\n') else s

    table = "\r\n".join(",".join(cell(c) for c in row) for row in [header] + rows) + "\r\n"
    steps = []
    if presses(controls):
        steps.append(r.choice(presses(controls)) + "!")
    for _ in range(r.randrange(3)):
        s = random_step(r, controls)
        if s:
            steps.insert(r.randrange(len(steps) + 1), s)
    args = [window, "--cases", "table.csv"] + steps + ["--today", "2003-07-15"]
    tail = r.randrange(7)
    if tail == 0:
        args += ["--out", "out.csv"]
    elif tail == 1:
        args += ["--out", "out.xlsx"]
    elif tail == 2:
        args += sum((["--get", r.choice(list(controls))] for _ in range(r.randrange(1, 4))), [])
    elif tail == 3:
        args += ["--sheets", "sheets", "--sheet-form", r.choice(["json", "html", "txt", "md"])]

    def prepare(folder):
        with open(os.path.join(folder, "table.csv"), "w", encoding="utf-8", newline="") as f:
            f.write(table)

    return args, prepare


OPTIONS = ["--get", "--today", "--save-report", "--case", "--cases", "--out", "--sheet", "--sheets",
           "--sheet-form", "--project", "--member", "--designer", "--designer-date", "--checker",
           "--checker-date", "--reviewer", "--reviewer-date", "--approver", "--approver-date"]
FLAGS = ["--list", "--version", "--help", "-h", "--", "-", "--ge", "--GET", "--bogus", "-x", "-5"]
VALUES = ["2003-07-15", "2003-02-30", "", "x.json", "r.doc", "t.csv", "o.xlsx", "o.txt", "d", "KL-1",
          "html", "pdf", "-", "a\nb", "工程"]


def command_case(r, window, controls):
    """A command line of options in any order, good and bad, as people mistype them."""
    args = [] if r.random() < 0.1 else [window if r.random() < 0.9 else window + "x"]
    for _ in range(r.randrange(0, 7)):
        pick = r.randrange(10)
        if pick < 4:
            s = random_step(r, controls)
            if s:
                args.append(s)
        elif pick < 8:
            o = r.choice(OPTIONS)
            if r.random() < 0.2:
                args.append(o + "=" + r.choice(VALUES))
            else:
                args.append(o)
                if r.random() < 0.85:
                    args.append(r.choice(VALUES + list(controls)))
        else:
            args.append(r.choice(FLAGS))

    def prepare(folder):
        with open(os.path.join(folder, "t.csv"), "w", encoding="utf-8", newline="") as f:
            f.write(",".join(list(controls)[:2]) + "\r\n1,2\r\n")

    return args, prepare


def one(job):
    old, new, seed, kind, window, controls = job
    r = random.Random(seed)
    case = {"sequence": sequence_case, "table": table_case, "command": command_case}[kind]
    args, prepare = case(r, window, controls)
    why = compare(old, new, args, prepare)
    return None if why is None else f"{kind} seed {seed} {window}: {why}: {args}"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--sequences", type=int, default=100, help="per window")
    p.add_argument("--tables", type=int, default=30, help="per window")
    p.add_argument("--commands", type=int, default=30, help="per window")
    p.add_argument("--jobs", type=int, default=8)
    a = p.parse_args()
    a.old, a.new = os.path.abspath(a.old), os.path.abspath(a.new)
    found = windows(a.old)
    if found != windows(a.new):
        print("the two programs have different windows or controls")
        return 1
    jobs = []
    for w, controls in found.items():
        for i in range(a.sequences):
            jobs.append((a.old, a.new, a.seed * 1000003 + len(jobs), "sequence", w, controls))
        for i in range(a.tables):
            jobs.append((a.old, a.new, a.seed * 1000003 + len(jobs), "table", w, controls))
        for i in range(a.commands):
            jobs.append((a.old, a.new, a.seed * 1000003 + len(jobs), "command", w, controls))
    faults = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for fault in pool.map(one, jobs):
            if fault:
                faults += 1
                print(fault)
    print(f"{len(jobs)} cases ({a.sequences} sequences, {a.tables} tables and {a.commands} "
          f"command lines per window, {len(found)} windows), {faults} differ")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
