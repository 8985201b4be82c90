"""Searches the expert's plan for a better score: an evolutionary search (the
best plans found so far, each changed a little, and now and then a plan drawn
at random) over the plan's numbers, bounded in time, one run a processor.

usage: balance_search.py --seconds S --months M --runs DIR --player NUVOPLAY --pack PACK

A plan's worth is its median final score over a few seeds. Prints the best
plan found and how it compares with the expert's median in DIR (the runs of
scripts/balance); the exit status is 1 when it scores more than three times
that median: a strategy towering over good play is a fault of the economy.
"""
import argparse
import concurrent.futures
import csv
import glob
import io
import os
import random
import statistics
import subprocess
import time

# Each number of the plan and the range the search draws it from.
RANGES = {
    "breed": (1, 3),
    "staffAt": (0, 20),
    "herd": (4, 60),
    "reserve": (0.0, 6.0),
    "directors": (0, 3),
    "parlourAt": (0, 30),
    "machines": (1, 6),
    "cleanAt": (1, 30),
    "treat": (0, 1),
    "vetAt": (0, 30),
    "sellAge": (0, 72),
    "graze": (0, 1),
    "land": (0, 20),
    "goodFodder": (0, 1),
}
SEEDS = (101, 202, 303)
KEEP = 6  # the best plans the next ones are made from


def draw(rng, key):
    low, high = RANGES[key]
    return rng.uniform(low, high) if isinstance(low, float) else rng.randint(low, high)


def random_plan(rng):
    return {key: draw(rng, key) for key in RANGES}


def mutate(rng, plan):
    child = dict(plan)
    for key in rng.sample(sorted(RANGES), rng.randint(1, 3)):
        low, high = RANGES[key]
        if isinstance(low, float):
            child[key] = min(high, max(low, child[key] + rng.gauss(0, (high - low) / 6)))
        else:
            child[key] = min(high, max(low, child[key] + rng.choice((-3, -2, -1, 1, 2, 3))))
    return child


def plan_text(plan):
    return ",".join(f"{k}={v:.2f}" if isinstance(v, float) else f"{k}={v}" for k, v in plan.items())


def final_score(args, plan, seed):
    out = subprocess.run(
        [args.player, "--pack", args.pack, "--strategy", "expert", "--plan", plan_text(plan),
         "--months", str(args.months), "--clock", str(seed), "--csv", "-"],
        capture_output=True, text=True, check=True).stdout
    rows = list(csv.DictReader(io.StringIO(out)))
    return int(rows[-1]["score"]) if rows else 0


def worth(args, pool, plan):
    return statistics.median(pool.map(lambda seed: final_score(args, plan, seed), SEEDS))


def expert_median(folder):
    scores = []
    for path in glob.glob(os.path.join(folder, "expert-*.csv")):
        with open(path, newline="") as f:
            rows = list(csv.DictReader(f))
        scores.append(int(rows[-1]["score"]) if rows else 0)
    return statistics.median(scores) if scores else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, required=True)
    parser.add_argument("--months", type=int, required=True)
    parser.add_argument("--runs", required=True)
    parser.add_argument("--player", required=True)
    parser.add_argument("--pack", required=True)
    args = parser.parse_args()

    rng = random.Random(1)
    best = []  # (worth, plan), best first
    tried = 0
    end = time.monotonic() + args.seconds
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        while time.monotonic() < end:
            if not best or rng.random() < 0.25:
                plan = random_plan(rng)
            else:
                plan = mutate(rng, rng.choice(best)[1])
            best.append((worth(args, pool, plan), plan))
            best.sort(key=lambda entry: -entry[0])
            del best[KEEP:]
            tried += 1

    score, plan = best[0]
    print(f"search: {tried} plans in {args.seconds:.0f} s; best median score {score:.0f} with {plan_text(plan)}")
    median = expert_median(args.runs)
    if median is None:
        print("search: no expert runs to compare with")
        return 0
    ratio = score / median if median > 0 else float("inf")
    holds = score <= 3 * median
    print(f"{'holds' if holds else 'FAILS'}: the best plan found scores {ratio:.2f} times the expert's median "
          f"({median:.0f}); at most 3")
    return 0 if holds else 1


if __name__ == "__main__":
    raise SystemExit(main())
