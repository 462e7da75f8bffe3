#!/usr/bin/env python3
"""A measuring reference for batch_bench, not part of the product: the plate
stair's calculation (form_lt, "计 算") and the bars per layer of a beam
(Form_zjpl, "计算") written plainly in Python, reading a table of cases and
writing the rows zhuheng-cli writes for the same table with the same press:

    python3 bench/batch_model.py form_lt TABLE.csv > out.csv
    python3 bench/batch_model.py Form_zjpl TABLE.csv > out.csv

The output is byte for byte zhuheng-cli's (`--cases TABLE.csv command1!`,
CSV on standard output) for tables of plain numbers in the columns the
benchmark uses, so the two are timed doing the same work.
"""

import csv
import math
import struct
import sys


def single(x):
    """The value held in single precision."""
    return struct.unpack("f", struct.pack("f", x))[0]


def text(x, digits=15):
    """The number-to-text rule: `digits` significant digits, scientific form
    at or past the digit count or below 1e-4, no zero before the point."""
    if x == 0:
        return "0"
    negative = x < 0
    mantissa, exponent = ("%.*e" % (digits - 1, abs(x))).split("e")
    exponent = int(exponent)
    figures = mantissa.replace(".", "").rstrip("0") or "0"
    if exponent >= digits or exponent < -4:
        out = figures[0] + ("." + figures[1:] if len(figures) > 1 else "")
        out += "E" + ("-" if exponent < 0 else "+") + "%02d" % abs(exponent)
    elif exponent >= 0:
        whole_part = figures[: exponent + 1].ljust(exponent + 1, "0")
        fraction = figures[exponent + 1 :]
        out = whole_part + ("." + fraction if fraction else "")
    else:
        out = "." + "0" * (-exponent - 1) + figures
    return ("-" if negative else "") + out


def text7(x):
    return text(x, 7)


whole = math.floor

# The stair's tables, by list index; -1 is the list's opening text.
FINISH = [1.16, 0.7, 1.0, 0.65]
RAILING = [1.4, 1.0, 3.5]
LIVE = [(2.0, 0.4), (2.5, 0.5), (3.5, 0.3)]
MOMENT = [0.125, 0.1]
CONCRETE = [(5, 0.9, 17500), (7.2, 1.2, 22000), (9.6, 1.5, 25500), (11.9, 1.75, 28000),
            (14.3, 2.0, 30000), (16.7, 2.25, 31500), (19.1, 2.45, 32500)]


def row(table, index, default):
    return table[index] if index >= 0 else table[default]


def stair(inputs):
    """The stair's visible results for a row's inputs."""
    n1 = float(inputs.get("text1", "8"))
    b1 = float(inputs.get("text2", "250"))
    H = float(inputs.get("text3", "1500"))
    bt = float(inputs.get("Txt_bt", "1500"))
    L2 = float(inputs.get("text4", "0"))
    L3 = float(inputs.get("text5", "0"))
    d = float(inputs.get("text10", "10"))
    grade = int(inputs.get("Cmb_Hnt#", "-1"))
    n2 = n1 + 1
    Ln = n1 * b1
    a1 = whole(H * 10 / n2) / 10
    Ls = whole(math.sqrt(H * H + Ln * Ln))
    l0 = Ln + L2 + L3
    h = 10 * whole((Ls + L2 + L3) / 300)
    # Loads per metre of stair width.
    slab = Ls + L2 + L3
    surface = (a1 + b1) * n1 + L2 + L3
    Gs = 25 * h * slab / 1000000
    Gt = 12.5 * a1 * b1 * n1 / 1000000
    Gm = 400 * surface / 1000000
    Gp = 340 * slab / 1000000
    Gf = row(FINISH, -1, 0) * surface / 1000
    G = whole(10 * ((((Gs + Gt) + Gm) + Gp) + Gf)) / 10
    q, psi_q = row(LIVE, -1, 0)
    gr = row(RAILING, -1, 2)
    g = G * 1e3 / l0 + gr * 120 / bt
    dead = G / l0 * 1000 + gr * 120 / bt
    p1 = whole(100 * (1.35 * dead + 1.4 * 0.7 * q)) / 100
    p2 = whole(100 * (1.2 * dead + 1.4 * q)) / 100
    pd = p1 if p1 > p2 else p2
    # The section.
    km = row(MOMENT, -1, 1)
    M = km * pd * l0 * l0
    fc, ftk, Ec = row(CONCRETE, grade, 2)
    plain = d < 12
    fy, Es, nu = (210, 210000, 1.0) if plain else (310, 200000, 0.7)
    h0 = h + 0.00001 - 15 - d / 2
    root = 1 - 2 * M / fc / 1000 / h0 / h0
    As = whole((fc / fy * 1000 * h0) * (1 - math.sqrt(abs(root))))
    s = single(whole(0.785 * d * d * 1000 / As))

    def checks(As_used):
        """Deflection over span and crack width with the bars' area."""
        alpha_E = Es / Ec
        rho = As_used / (h0 * 1000)
        Ate = h * 500
        g_dead = gr * 120 / bt + 1000 * (G / l0)
        Mgk = km * (l0 * (l0 * g_dead))
        Ms = km * (l0 * (l0 * (q + g_dead)))
        Ml = km * (l0 * (l0 * (q * psi_q + g_dead)))
        sigma_s = Ms / (As_used * (h0 * 0.87))
        rho_te = max(As_used / Ate, 0.01)
        psi = min(max(1.1 - 0.65 * ftk / rho_te / sigma_s, 0.4), 1)
        Bs = h0 * h0 * As_used * Es / (0.2 + psi * 1.15 + rho * alpha_E * 6)
        B = single(Bs * (Ms / (Ms + Ml)))
        f = whole(100 * (l0 ** 4 * ((q + g) * (5.0 / 384)) / B)) / 100
        w = whole(1000 * (nu * ((54 + 0.1 * d / rho_te) * (sigma_s * psi * 2.1)) / Es)) / 1000
        return whole(l0 / f), w, Mgk

    checks(As)
    As_act = whole(1000 / s * 0.785 * d * d)
    nf, _, _ = checks(As_act)
    steel = "I级 " if plain else "II级 "
    return ["1/" + text(nf), text(h), "D" + text(d) + "@" + text7(s), steel + text(As),
            text7(s), steel + text(As_act)]


def bars_per_layer(inputs):
    d = float(inputs.get("Combo1", "20"))
    if "Combo1#" in inputs:
        d = [14, 16, 18, 20, 22, 25, 28, 32, 36][int(inputs["Combo1#"])]
    b = float(inputs.get("Text2", "200"))
    c = float(inputs.get("Text5", "25"))
    return [text(whole((b - 2 * c + 1.5 * d) / 2.5 / d)), text(whole((b - 2 * c + d) / 2 / d))]


WINDOWS = {
    "form_lt": (stair, ["挠度/l0=(Text17)", "斜板厚度(可干预)(text11)", "计算钢筋(text13)",
                        "配筋面积(text12)", "实际选取钢筋间距(Text14)", "实际选取钢筋面积(Text15)"]),
    "Form_zjpl": (bars_per_layer, ["面钢筋单排最多条数(Text3)", "底钢筋单排最多条数(Text4)"]),
}


def main():
    calculate, results = WINDOWS[sys.argv[1]]
    out = csv.writer(sys.stdout, lineterminator="\r\n")
    with open(sys.argv[2], newline="", encoding="utf-8-sig") as table:
        reader = csv.reader(table)
        header = next(reader)
        out.writerow(header + results + ["messages", "stopped", "ignored"])
        for cells in reader:
            inputs = {name: cell for name, cell in zip(header, cells) if cell}
            out.writerow(cells + calculate(inputs) + ["", "", ""])


if __name__ == "__main__":
    main()
