#!/usr/bin/env bash
# The Windows benchmark, run the same way each time: builds the windows preset, runs the
# window under load under Wine on a fresh Xvfb, runs the Python anchor in the same run, and
# prints each figure against its goal.
#   bench/win32/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset windows >/dev/null
cmake --build --preset windows --parallel 4 --target velorin_win32_bench >/dev/null
tests/win32/wine-run.sh --setup build/windows

figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
tests/win32/on-xvfb.sh tests/win32/wine-run.sh build/windows/velorin_win32_bench.exe >"$figures"
anchor=$(python3 bench/python_anchor.py)
tests/win32/wine-run.sh --stop build/windows

echo "$anchor"
cat "$figures"
anchor_ms=$(sed -n 's/^python gbk loop: \([0-9.]*\) ms.*/\1/p' <<<"$anchor")
figure() { awk -v name="$1" '$1 == name { print $2 }' "$figures"; }

python3 - "$anchor_ms" "$(figure query_1)" "$(figure query_2048)" "$(figure query_8192)" \
  "$(figure query_32766)" "$(figure short_line_on_5M_log)" \
  "$(figure log_bytes_per_unit_lines_of_20)" "$(figure log_bytes_per_unit_lines_of_1)" <<'PY'
import sys
anchor, q1, q2k, q8k, q32k, on_top, bytes20, bytes1 = map(float, sys.argv[1:])
# Beyond a one-hanzi query: what the length of the input costs, without what any query
# costs under Wine (the caption, the painting of three controls, X round trips).
beyond = q32k - q1
rows = [
    ("32,766 hanzi, beyond a 1-hanzi query", "%.1f ms" % beyond,
     "within the Python anchor, %.1f ms" % anchor, beyond <= anchor),
    ("32,766 hanzi, Enter to idle", "%.1f ms" % q32k, "(as measured)", True),
    ("8,192 -> 32,766 (4x the input)", "%.2fx the time" % (q32k / q8k), "at most 5x",
     q32k / q8k <= 5),
    ("2,048 -> 8,192 (4x the input)", "%.2fx the time" % (q8k / q2k), "at most 5x",
     q8k / q2k <= 5),
    ("short line on a 5 M-unit log", "%.1f ms" % on_top, "within 50 ms", on_top <= 50),
    ("log memory, lines of 20 hanzi", "%.2f bytes/unit" % bytes20, "at most 12", bytes20 <= 12),
    ("log memory, lines of 1 hanzi", "%.2f bytes/unit" % bytes1, "at most 12", bytes1 <= 12),
]
print()
for name, value, goal, met in rows:
    print("%-40s %-20s %-36s %s" % (name, value, goal, "met" if met else "MISSED"))
PY
