#!/usr/bin/env python3
"""Writes a CSV table of ROWS rows: a header `x,s1,...,s8`, then x = the row number
(1..ROWS) and eight dense random walks (normal steps from 0), every value with 17
significant digits so that it reads back to the same double.

    python3 bench/make_walks.py ROWS OUT.csv [--seed S]

The table is written in blocks of rows, each block formatted by a single %-operation on a
format string repeated for its rows: that keeps the formatting in C, about 3 s a million
rows on one core, and the memory at one block whatever ROWS is. The file appears under
its name only once complete (written beside it, then renamed), so an interrupted run never
leaves a short table that a later run would take for a finished one. The same ROWS and
seed give the same bytes.
"""
import argparse
import os
import sys

import numpy as np

COLUMNS = 8
BLOCK = 100_000


def main() -> int:
    parser = argparse.ArgumentParser(description="CSV table of 8 random walks")
    parser.add_argument("rows", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=20240601)
    args = parser.parse_args()
    if args.rows < 1:
        parser.error("rows must be at least 1")

    rng = np.random.default_rng(args.seed)
    level = np.zeros(COLUMNS)  # where each walk stands at the end of the previous block
    row_format = "%d," + ",".join(["%.17g"] * COLUMNS) + "\n"
    block_format = row_format * BLOCK
    tmp = f"{args.out}.tmp{os.getpid()}"
    try:
        with open(tmp, "wb", buffering=1 << 22) as out:
            out.write(("x," + ",".join(f"s{i + 1}" for i in range(COLUMNS)) + "\n").encode())
            for first in range(0, args.rows, BLOCK):
                n = min(BLOCK, args.rows - first)
                walks = np.cumsum(rng.standard_normal((n, COLUMNS)), axis=0) + level
                level = walks[-1].copy()
                table = np.empty((n, COLUMNS + 1))
                table[:, 0] = np.arange(first + 1, first + n + 1)
                table[:, 1:] = walks
                fmt = block_format if n == BLOCK else row_format * n
                out.write((fmt % tuple(table.ravel().tolist())).encode("ascii"))
        os.replace(tmp, args.out)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main())
