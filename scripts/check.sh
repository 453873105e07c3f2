#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds every configuration and runs every test:
# the unit, GUI and end-to-end tests, the same under the address and undefined-behaviour
# sanitizers, a smoke run of each benchmark, a minute of fuzzing the query, one of the boxes'
# models and one of their edit messages, and the Windows build with its tests under Wine 10 and 8.
# Where the machine has the cores, the fuzzers (which run for a fixed time) and the making of
# Wine 10's root (which waits on the network) go on beside the builds and the Windows tests.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${VELORIN_FUZZ_SECONDS:-60}"
jobs="$(nproc)"
# The Windows tests wait on Wine more than they compute; a few more at once than cores, but
# never so many that the window tests' turns crowd out the rest.
windows_jobs=$((jobs >= 8 ? 6 : jobs))
# Beside the rest only where a core is left over for them: on two cores, after the rest.
fuzz_beside=false
[ "$jobs" -ge 4 ] && fuzz_beside=true

step() { printf '\n== %s\n' "$*"; }

work="$(mktemp -d)"
# What runs in the background, by its id, until it has been waited for; ended if the check
# stops early.
declare -A background=()
cleanup() {
  for pid in "${!background[@]}"; do
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# `finish PID`: its exit status, once it has ended.
finish() {
  local status=0
  wait "$1" || status=$?
  unset "background[$1]"
  return "$status"
}

step "installing packages"
scripts/install-deps.sh

step "checking the layout of the sources"
git ls-files '*.cpp' '*.h' | grep -v '^conversion/cp936_table\.cpp$' |
  xargs clang-format --dry-run --Werror

# Made once per machine (a minute or two the first time, mostly downloading); needed only by
# the Windows tests at the end.
step "making Wine 10's root, once per machine, beside the builds"
scripts/wine10-root.sh >"$work/wine10-root.log" 2>&1 &
wine10_root=$!
background[$wine10_root]=1

for preset in dev asan; do
  step "building and testing: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
done

# Built without the tests, which they must not need, and run once each with the fewest
# iterations: a smoke run that they still work, not a measurement (their times mean nothing here).
step "building the benchmarks alone and running each once"
cmake --preset bench
cmake --build --preset bench --parallel "$jobs"
for bench in build/bench/bench/velorin_query_bench build/bench/bench/velorin_box_bench \
  build/bench/bench/qt/velorin_qt_query_bench; do
  "$bench" --benchmark_min_time=0 >/dev/null
done
python3 bench/python_anchor.py >/dev/null
bench/query_cli_bench.py --program build/bench/query_cli/velorin-query --megabytes 1 --runs 1 \
  >/dev/null
bench/qt/startup.sh build/bench 1 >/dev/null

step "building the fuzzers"
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs" --target velorin_query_fuzzer \
  velorin_options_fuzzer velorin_box_fuzzer velorin_edit_messages_fuzzer

# `fuzz NAME SECONDS MAX_LEN [SEED_CORPUS]`: one fuzzer for a fixed time on a corpus of its own
# (seeded from the sources' one, which it leaves as it is).
fuzz() {
  local name=$1 seconds=$2 max_len=$3 corpora=("$work/corpus-$1")
  [ $# -lt 4 ] || corpora+=("$4")
  mkdir -p "${corpora[0]}"
  echo "fuzzing with $name for $seconds s"
  "build/fuzz/tests/$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    "${corpora[@]}"
}
fuzz_all() {
  fuzz velorin_query_fuzzer "$fuzz_seconds" 70000 tests/fuzz_corpus
  fuzz velorin_options_fuzzer "$((fuzz_seconds / 3))" 4096
  fuzz velorin_box_fuzzer "$fuzz_seconds" 4096 tests/box_fuzz_corpus
  fuzz velorin_edit_messages_fuzzer "$fuzz_seconds" 4096
}
# What a fuzzer found is in its log: the whole log where one failed, its final figures else.
fuzz_report() {
  if [ "$1" -ne 0 ]; then
    tail -n 80 "$work/fuzz.log"
    echo "a fuzzer failed (its input is in the log above)" >&2
    exit 1
  fi
  grep -E '^(fuzzing with|stat::number_of_executed_units|Done [0-9]+ runs)' "$work/fuzz.log" || true
}
if $fuzz_beside; then
  step "fuzzing the query, velorin-query's options, both boxes' models and their edit messages, beside the Windows build and tests"
  fuzz_all >"$work/fuzz.log" 2>&1 &
  fuzzers=$!
  background[$fuzzers]=1
else
  step "fuzzing the query, velorin-query's options, both boxes' models and their edit messages"
  status=0
  fuzz_all >"$work/fuzz.log" 2>&1 || status=$?
  fuzz_report "$status"
fi

step "waiting for Wine 10's root"
if ! finish "$wine10_root"; then
  cat "$work/wine10-root.log" >&2
  exit 1
fi
cat "$work/wine10-root.log"

step "building velorin.exe and testing it under Wine 10 and Wine 8"
cmake --preset windows
cmake --build --preset windows --parallel "$jobs"
# The suites of one Wine prefix take turns on its desktop; the prefixes, and the tests without a
# window, run beside each other.
ctest --preset windows --parallel "$windows_jobs"
# The window's benchmark once, with one run of each figure and a small log: a smoke run.
tests/win32/on-xvfb.sh tests/win32/wine-run.sh build/windows/velorin_win32_bench.exe --smoke \
  >/dev/null
tests/win32/wine-run.sh --stop build/windows

if $fuzz_beside; then
  step "the fuzzers' results"
  status=0
  finish "$fuzzers" || status=$?
  fuzz_report "$status"
fi

step "all checks passed"
