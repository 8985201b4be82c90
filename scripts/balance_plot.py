"""Plots balance runs: farm value and score per month, one line per
strategy, and prints how each run ended.

usage: balance_plot.py OUT.png RUN.csv...   (each CSV named after its strategy)
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")  # no display: write the file only
import matplotlib.pyplot as plt  # noqa: E402


def read_run(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{path}: no month was played")
    return rows


def outcome(rows):
    last = rows[-1]
    if last["bankrupt"] == "1":
        return f"bankrupt in month {last['month']} ({last['date']})"
    return f"final score {last['score']} after {last['month']} months, farm value {float(last['farm_value']):.0f}"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, paths = sys.argv[1], sys.argv[2:]
    fig, (value_axis, score_axis) = plt.subplots(2, 1, figsize=(10, 8), sharex=True)
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        rows = read_run(path)
        months = [int(r["month"]) for r in rows]
        values = [float(r["farm_value"]) for r in rows]
        (line,) = value_axis.plot(months, values, marker="o", markersize=3, label=name)
        score_axis.plot(months, [int(r["score"]) for r in rows], marker="o", markersize=3, label=name,
                        color=line.get_color())
        if rows[-1]["bankrupt"] == "1":
            value_axis.plot(months[-1], values[-1], "X", markersize=12, color=line.get_color())
        print(f"{name}: {outcome(rows)}")
    value_axis.axhline(0, color="black", linewidth=0.8)
    value_axis.set_ylabel("farm value (cash + goods, €)")
    value_axis.set_title("Balance runs (X: bankrupt)")
    score_axis.set_ylabel("score")
    score_axis.set_xlabel("game month")
    for axis in (value_axis, score_axis):
        axis.grid(True, alpha=0.3)
        axis.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)


if __name__ == "__main__":
    main()
