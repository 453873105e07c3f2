#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds every configuration and runs every test:
# the unit, GUI and end-to-end tests, the same under the address and undefined-behaviour
# sanitizers, a minute each of fuzzing the query and the edit messages, and the Windows build
# with its tests under Wine 10 and 8.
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

step "fuzzing the boxes' edit messages for ${fuzz_seconds} s"
cmake --build --preset fuzz --parallel "$jobs" --target velorin_edit_messages_fuzzer
messages_corpus="$(mktemp -d)"
trap 'rm -rf "$corpus" "$options_corpus" "$messages_corpus"' EXIT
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

step "all checks passed"
