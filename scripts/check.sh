#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds every configuration and runs every test:
# the unit, GUI and end-to-end tests, the same under the address and undefined-behaviour
# sanitizers, a smoke run of each benchmark, a minute of fuzzing the query, one of the boxes'
# models and one of their edit messages, and the Windows build with its tests under Wine 10 and 8.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${VELORIN_FUZZ_SECONDS:-60}"
jobs="$(nproc)"

step() { printf '\n== %s\n' "$*"; }

step "installing packages"
scripts/install-deps.sh

step "checking the layout of the sources"
git ls-files '*.cpp' '*.h' | grep -v '^conversion/cp936_table\.cpp$' |
  xargs clang-format --dry-run --Werror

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

step "fuzzing the query for ${fuzz_seconds} s"
cmake --preset fuzz
cmake --build --preset fuzz --parallel "$jobs" --target velorin_query_fuzzer velorin_options_fuzzer
corpus="$(mktemp -d)"
options_corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$options_corpus"' EXIT
build/fuzz/tests/velorin_query_fuzzer -max_total_time="$fuzz_seconds" -max_len=70000 \
  -print_final_stats=1 "$corpus" tests/fuzz_corpus
step "fuzzing velorin-query's options and file names for $((fuzz_seconds / 3)) s"
build/fuzz/tests/velorin_options_fuzzer -max_total_time="$((fuzz_seconds / 3))" -max_len=4096 \
  -print_final_stats=1 "$options_corpus"

step "fuzzing both boxes' models for ${fuzz_seconds} s"
cmake --build --preset fuzz --parallel "$jobs" --target velorin_box_fuzzer
box_corpus="$(mktemp -d)"
messages_corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$options_corpus" "$box_corpus" "$messages_corpus"' EXIT
build/fuzz/tests/velorin_box_fuzzer -max_total_time="$fuzz_seconds" -max_len=4096 \
  -print_final_stats=1 "$box_corpus" tests/box_fuzz_corpus

step "fuzzing the boxes' edit messages for ${fuzz_seconds} s"
cmake --build --preset fuzz --parallel "$jobs" --target velorin_edit_messages_fuzzer
build/fuzz/tests/velorin_edit_messages_fuzzer -max_total_time="$fuzz_seconds" -max_len=4096 \
  -print_final_stats=1 "$messages_corpus"

step "making Wine 10's root, once per machine"
scripts/wine10-root.sh

step "building velorin.exe and testing it under Wine 10 and Wine 8"
cmake --preset windows
cmake --build --preset windows --parallel "$jobs"
# The suites of one Wine take turns on its desktop; the two Wines and the tests without a
# window run beside each other, a few at a time.
ctest --preset windows --parallel "$((jobs < 4 ? jobs : 4))"
# The window's benchmark once, with one run of each figure and a small log: a smoke run.
tests/win32/on-xvfb.sh tests/win32/wine-run.sh build/windows/velorin_win32_bench.exe --smoke \
  >/dev/null
tests/win32/wine-run.sh --stop build/windows

step "all checks passed"
