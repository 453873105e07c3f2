#!/usr/bin/env python3
"""velorin-query on 100 MB of UTF-8 hanzi against the two marks it is held to, in one run:
a plain Python loop over its GBK codec making the same lines from the same file (goal: at
least 200 times slower than velorin-query), and cat copying a file of the output's size
(about three times the input) from a file to a file, the floor of moving that much data (goal:
velorin-query within 5 times of it). Then the same text in GBK and in GB18030, read and written
in them (goal: within 1.5 times of the UTF-8 path), and --format against the plain mode on the
UTF-8 file (goal: within 2 times; its output is nearly three times as large). Each is timed as
a whole process; the median of the runs is quoted.

    bench/query_cli_bench.py [--program build/release/query_cli/velorin-query]
                             [--megabytes 100] [--runs 5] [--dir DIR]
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from python_anchor import hanzi  # the GB2312 hanzi, from the query benchmark's anchor  # noqa: E402

PYTHON_LOOP = r'''
import sys
out = sys.stdout
for line in sys.stdin:
    parts = []
    for ch in line:
        code = ch.encode("gbk", "replace")
        if len(code) == 2:
            parts.append("%s:%02d%02d " % (ch, code[0] - 160, code[1] - 160))
    out.write("".join(parts) + "\n")
'''


def make_input(path, megabytes):
    """Random GB2312 hanzi in lines of 80, as an article or a word list would come."""
    random.seed(936)
    pool = hanzi()
    target = megabytes * 1000 * 1000
    written = 0
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        while written < target:
            lines = ["".join(random.choices(pool, k=80)) for _ in range(1000)]
            block = "\n".join(lines) + "\n"
            f.write(block)
            written += len(block.encode("utf-8"))
    return os.path.getsize(path)


def timed(command, stdin_path, stdout_path, runs):
    times = []
    for _ in range(runs):
        # Each run writes a new file with the disk caught up: otherwise a run waits for the
        # kernel to write back the hundreds of megabytes the run before left, by chance.
        if os.path.exists(stdout_path):
            os.remove(stdout_path)
        os.sync()
        with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
            start = time.perf_counter()
            subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times), min(times), max(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default="build/release/query_cli/velorin-query")
    parser.add_argument("--megabytes", type=int, default=100)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--python-runs", type=int, default=1,
                        help="the Python loop takes a minute or more a run")
    parser.add_argument("--dir", help="where the files go (default: a new temporary folder)")
    args = parser.parse_args()
    if not os.access(args.program, os.X_OK):
        sys.exit("%s is not built: cmake --preset release && cmake --build --preset release"
                 % args.program)

    work = args.dir or tempfile.mkdtemp(prefix="velorin-query-bench-")
    source = os.path.join(work, "hanzi.txt")
    ours = os.path.join(work, "velorin-query.out")
    theirs = os.path.join(work, "python.out")
    copy = os.path.join(work, "cat.out")
    size = make_input(source, args.megabytes)
    characters = size * 80 // 241  # 80 hanzi of three bytes and a line end: 241 bytes
    print("input: %s, %d bytes, %d hanzi in lines of 80" % (source, size, characters))

    # One after the other in the same run, so that the machine is the same for all three.
    ours_time = timed([args.program], source, ours, args.runs)
    out_size = os.path.getsize(ours)
    cat_time = timed(["cat"], ours, copy, args.runs)
    python_time = timed([sys.executable, "-c", PYTHON_LOOP], source, theirs, args.python_runs)
    if open(ours, "rb").read() != open(theirs, "rb").read():
        sys.exit("velorin-query and the Python loop made different output")

    # The same text in the other encodings, read and written in them.
    text = open(source, encoding="utf-8").read()
    encoded = {}
    for encoding in ("gbk", "gb18030"):
        path = os.path.join(work, "hanzi.%s.txt" % encoding)
        with open(path, "wb") as f:
            f.write(text.encode(encoding))
        out = os.path.join(work, "velorin-query.%s.out" % encoding)
        encoded[encoding] = (path, out, timed([args.program, "-e", encoding], path, out, args.runs))
        if open(out, "rb").read().decode(encoding) != open(ours, "rb").read().decode("utf-8"):
            sys.exit("velorin-query -e %s made other lines than in UTF-8" % encoding)
    del text
    table = os.path.join(work, "velorin-query.format.out")
    format_time = timed([args.program, "--format"], source, table, args.runs)

    def row(name, t):
        median, low, high = t
        print("%-30s median %8.3f s  (min %.3f, max %.3f)  %7.1f ns per hanzi"
              % (name, median, low, high, median * 1e9 / characters))

    row("velorin-query", ours_time)
    row("python loop over gbk", python_time)
    row("cat of the %d-byte output" % out_size, cat_time)
    for encoding, (_, _, t) in encoded.items():
        row("velorin-query -e %s" % encoding, t)
    row("velorin-query --format (%d bytes)" % os.path.getsize(table), format_time)
    speedup = python_time[0] / ours_time[0]
    over_cat = ours_time[0] / cat_time[0]
    print("python loop / velorin-query: %7.1f x  (goal: at least 200 x)  %s"
          % (speedup, "met" if speedup >= 200 else "NOT met"))
    print("velorin-query / cat:         %7.2f x  (goal: at most 5 x)     %s"
          % (over_cat, "met" if over_cat <= 5 else "NOT met"))
    for encoding, (_, _, t) in encoded.items():
        ratio = t[0] / ours_time[0]
        print("-e %-8s / UTF-8:          %7.2f x  (goal: at most 1.5 x)   %s"
              % (encoding, ratio, "met" if ratio <= 1.5 else "NOT met"))
    ratio = format_time[0] / ours_time[0]
    print("--format / plain:            %7.2f x  (goal: at most 2 x)     %s"
          % (ratio, "met" if ratio <= 2 else "NOT met"))
    if not args.dir:
        extra = [table] + [p for path, out, _ in encoded.values() for p in (path, out)]
        for path in [source, ours, theirs, copy] + extra:
            os.remove(path)
        os.rmdir(work)


if __name__ == "__main__":
    main()
