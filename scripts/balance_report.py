"""Reads the balance runs, prints a table per strategy, checks the bands a fair
economy keeps and plots the median and range of every strategy by month.

usage: balance_report.py OUT.png RUNS_DIR   (RUNS_DIR holds STRATEGY-SEED.csv)

Exit status 1 when a band does not hold.
"""
import csv
import glob
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")  # no display: write the file only
import matplotlib.pyplot as plt  # noqa: E402

ORDER = ["passive", "sensible", "expert", "greedy"]


def read_runs(folder):
    runs = {}
    for path in sorted(glob.glob(os.path.join(folder, "*-*.csv"))):
        name, seed = os.path.splitext(os.path.basename(path))[0].rsplit("-", 1)
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        if not rows:
            sys.exit(f"{path}: no month was played")
        runs.setdefault(name, {})[int(seed)] = rows
    return runs


def start_value(rows):
    """The farm's worth when the match began, which the score is measured from."""
    return float(rows[0]["start_value"])


def final_score(rows):
    return int(rows[-1]["score"])


def bankrupt_month(rows):
    return int(rows[-1]["month"]) if rows[-1]["bankrupt"] == "1" else None


def first_scoring_month(rows):
    for r in rows:
        if int(r["score"]) > 0:
            return int(r["month"])
    return None


def value_at(rows, month):
    for r in rows:
        if int(r["month"]) == month:
            return float(r["farm_value"])
    return None


def summarise(name, seeds):
    runs = list(seeds.values())
    scores = [final_score(r) for r in runs]
    bankrupt = [bankrupt_month(r) for r in runs]
    scoring = [first_scoring_month(r) for r in runs]
    months = max(int(r[-1]["month"]) for r in runs)
    above = [value_at(r, months) is not None and value_at(r, months) > start_value(r) for r in runs]
    return {
        "name": name,
        "runs": len(runs),
        "months": months,
        "median": statistics.median(scores),
        "min": min(scores),
        "max": max(scores),
        "bankrupt": [b for b in bankrupt if b is not None],
        "scoring_by_6": sum(1 for m in scoring if m is not None and m <= 6),
        "value_above": sum(above),
    }


def print_table(summaries):
    print(f"{'strategy':10} {'runs':>4} {'median':>8} {'min':>8} {'max':>8} {'bankrupt':>9} "
          f"{'latest':>7} {'scored<=6':>9} {'value>start':>11}")
    for s in summaries:
        latest = max(s["bankrupt"]) if s["bankrupt"] else "-"
        print(f"{s['name']:10} {s['runs']:>4} {s['median']:>8.0f} {s['min']:>8} {s['max']:>8} "
              f"{len(s['bankrupt']):>9} {latest!s:>7} {s['scoring_by_6']:>9} {s['value_above']:>11}")


def check_bands(by_name):
    """The bands of a fair economy; each is (description, holds)."""
    bands = []
    if "passive" in by_name:
        p = by_name["passive"]
        bands.append(("passive never scores", p["max"] == 0))
    if "sensible" in by_name:
        s = by_name["sensible"]
        bands.append(("sensible scores on every seed by month 6", s["scoring_by_6"] == s["runs"]))
        need = s["runs"] - max(1, s["runs"] // 8)
        bands.append((f"sensible's farm value ends above the start on {need} of {s['runs']} seeds",
                      s["value_above"] >= need))
    if "expert" in by_name and "sensible" in by_name:
        e, s = by_name["expert"], by_name["sensible"]
        bands.append(("expert's median score is at least twice sensible's",
                      e["median"] >= 2 * s["median"] and e["median"] > 0))
    if "greedy" in by_name:
        g = by_name["greedy"]
        bands.append(("greedy goes bankrupt on every seed before month 12",
                      len(g["bankrupt"]) == g["runs"] and max(g["bankrupt"]) < 12))
    return bands


def plot(out, runs):
    fig, (value_axis, score_axis) = plt.subplots(2, 1, figsize=(10, 8), sharex=True)
    for name in [n for n in ORDER if n in runs] + [n for n in runs if n not in ORDER]:
        seeds = list(runs[name].values())
        months = range(1, max(len(r) for r in seeds) + 1)
        for axis, field in ((value_axis, "farm_value"), (score_axis, "score")):
            # A bankrupt run keeps its last value in the band: it is out of the game.
            columns = [[float(r[min(m, len(r)) - 1][field]) for r in seeds] for m in months]
            median = [statistics.median(c) for c in columns]
            (line,) = axis.plot(list(months), median, label=f"{name} (median of {len(seeds)})")
            axis.fill_between(list(months), [min(c) for c in columns], [max(c) for c in columns],
                              color=line.get_color(), alpha=0.2)
    value_axis.axhline(0, color="black", linewidth=0.8)
    value_axis.set_ylabel("farm value (cash + goods, €)")
    value_axis.set_title("Balance runs: median and range over the seeds")
    score_axis.set_ylabel("score")
    score_axis.set_xlabel("game month")
    for axis in (value_axis, score_axis):
        axis.grid(True, alpha=0.3)
        axis.legend()
    fig.tight_layout()
    fig.savefig(out, dpi=100)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, folder = sys.argv[1], sys.argv[2]
    runs = read_runs(folder)
    if not runs:
        sys.exit(f"{folder}: no runs")
    names = [n for n in ORDER if n in runs] + [n for n in runs if n not in ORDER]
    summaries = [summarise(n, runs[n]) for n in names]
    plot(out, runs)
    print_table(summaries)
    bands = check_bands({s["name"]: s for s in summaries})
    for text, holds in bands:
        print(f"{'holds' if holds else 'FAILS'}: {text}")
    print(f"plot: {out}")
    sys.exit(0 if all(h for _, h in bands) else 1)


if __name__ == "__main__":
    main()
