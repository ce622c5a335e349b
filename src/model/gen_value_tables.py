#!/usr/bin/env python3
"""Writes tcValueTables.cpp: the six constant value tables of the parameter model.

Values are built from decimal text so that every label is rounded from the exact
decimal value, with an exact half going up. Run from this folder:
    python3 gen_value_tables.py > tcValueTables.cpp && clang-format -i tcValueTables.cpp
"""
from decimal import Decimal, ROUND_HALF_UP

D = Decimal


def q(v, places):
    return v.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)


def steps(first, last, step):
    out, v = [], D(first)
    while v <= D(last):
        out.append(v)
        v += D(step)
    return out


def freq_label(v):
    if v == D("74.3544"):
        return " 74.3 Hz"
    if v < 100:
        return "%5s Hz" % q(v, 1)
    if v < 1000:
        return "%4s  Hz" % q(v, 0)
    if v < 10000:
        return "%s kHz" % q(v / 1000, 2)
    return "%4s kHz" % q(v / 1000, 1)


def frequency():
    skip = {-136, -104, -103, -97, -90, -87, -73, -43, -42, -9, -8, 36, 37, 104}
    vals = [D("%.7g" % (1000 * 2 ** (k / 24))) for k in range(-143, 111) if k not in skip]
    vals += [D(x) for x in "16 20 50 51.0986 60 74.3544 80 120 180 290 300 780 800 2800 2900 20000".split()]
    vals.sort()
    return [(v, freq_label(v)) for v in vals]


def bandwidth():
    vals = steps("0.10", "0.50", "0.01") + steps("0.52", "0.70", "0.02")
    vals += [D(x) for x in "0.73 0.76 0.80 0.85 0.90 0.95 1.00".split()]
    vals += steps("1.05", "4.50", "0.05")
    return [(v, "%s oct" % q(v, 2)) for v in vals]


def signed_label(v, unit):
    sign = "-" if v < 0 else (" " if v == 0 else "+")
    return "%s%4s %s" % (sign, q(abs(v), 1), unit)


def level():
    vals = steps("-80", "-60", "1") + steps("-59.5", "57.5", "0.5")
    return [(v, signed_label(v, "dB")) for v in vals]


def threshold():
    vals = steps("-80", "-60", "1") + steps("-59.5", "0.0", "0.5")
    return [(v, signed_label(v, "FS")) for v in vals]


RATIOS = """1.00 1.02 1.04 1.06 1.08 1.10 1.13 1.15 1.17 1.20 1.22 1.25 1.27 1.30 1.32 1.35 1.37 1.40 1.43
1.46 1.49 1.52 1.55 1.58 1.61 1.64 1.67 1.71 1.74 1.78 1.81 1.85 1.88 1.92 1.96 2.00 2.04 2.08 2.12 2.16 2.21
2.25 2.30 2.34 2.39 2.44 2.49 2.54 2.59 2.64 2.69 2.75 2.80 2.85 2.90 2.95 3.00 3.07 3.15 3.22 3.28 3.35 3.41
3.48 3.55 3.62 3.69 3.77 3.84 3.92 4.00 4.08 4.16 4.24 4.33 4.42 4.50 4.60 4.70 4.80 4.90 5.00 5.10 5.20 5.30
5.40 5.50 5.60 5.70 5.85 6.00 6.10 6.18 6.30 6.43 6.55 6.70 6.85 7.00 7.10 7.25 7.40 7.55 7.70 7.85 8.00 8.16
8.33 8.50 8.65 8.80 9.00 9.20 9.40 9.60 9.80 10.0 10.1 10.3 10.5 10.7 11.0 11.2 11.4 11.6 11.8 12.0 12.3 12.6
12.8 13.0 13.3 13.6 14.0 14.2 14.4 14.7 15.0 15.3 15.6 16.0 16.3 16.6 17.0 17.3 17.6 18.0 18.3 18.7 19.0 19.5
20.0"""


def ratio():
    vals = [D(x) for x in RATIOS.split()]
    return [(v, "%s : 1" % (q(v, 2) if v < 10 else q(v, 1))) for v in vals]


def time_ms():
    vals = (steps("0.0", "4.9", "0.1") + steps("5.0", "9.8", "0.2") + steps("10", "49", "1") +
            steps("50", "98", "2") + steps("100", "490", "10") + steps("500", "980", "20") +
            steps("1000", "4900", "100") + steps("5000", "7000", "200"))
    return [(v, "%5s mS" % q(v, 1) if v < 1000 else "%s S " % q(v / 1000, 3)) for v in vals]


def fill(entries, size):
    return entries + [(D(100), "????????")] * (size - len(entries))


TABLES = [
    ("kFrequencyTable", frequency(), 256, "frequency in Hz, 1/24-octave series plus common values"),
    ("kBandwidthTable", bandwidth(), 128, "bandwidth in octaves"),
    ("kLevelTable", level(), 256, "level in dB"),
    ("kThresholdTable", threshold(), 256, "threshold in dB full scale; filler above 0 dB"),
    ("kRatioTable", ratio(), 256, "compression ratio n:1; filler above 20:1"),
    ("kTimeTable", time_ms(), 256, "time in milliseconds"),
]


def main():
    print("// Constant value tables of the parameter model: value and eight-character label per entry.")
    print("// Written by gen_value_tables.py; change the rules there and run it again.")
    print('#include "model/tcValueTables.h"')
    print()
    for name, entries, size, what in TABLES:
        real = len(entries)
        entries = fill(entries, size)
        assert len(entries) == size, (name, len(entries))
        for _, label in entries:
            assert len(label) == 8, (name, label)
        print("// %s: %d entries, %d real" % (what, size, real))
        print("const tcValueEntry %s[%d] = {" % (name, size))
        for v, label in entries:
            print('    {%sf, "%s"},' % (format(v, "f") if "." in str(v) else str(v) + ".0", label))
        print("};")
        print()


if __name__ == "__main__":
    main()
