#!/usr/bin/env bash
# Start-up time (launch to window shown) and resident memory one second later, of the real
# program beside a bare Qt dialog with a line edit of Chinese text, on a private Xvfb.
#
#   bench/qt/startup.sh [BUILD_DIR] [RUNS]     (default build/release, 10 runs)
#
# Prints the median of each figure and the program's ratio to the dialog.
set -euo pipefail
build=${1:-build/release}
runs=${2:-10}
velorin="$build/window/qt/velorin"
bare="$build/bench/qt/velorin_bare_dialog"
for program in "$velorin" "$bare"; do
  [ -x "$program" ] || { echo "startup.sh: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {  # program window-name -> "ms kB" medians
  local program=$1 name=$2 times=() rss=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    app_pid=$!
    until xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
    sleep 1
    rss+=("$(awk '/^VmRSS/ { print $2 }' "/proc/$app_pid/status")")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${rss[@]}" | median)"
}

read -r v_us v_kb < <(measure "$velorin" Velorin)
read -r b_us b_kb < <(measure "$bare" Bare)
awk -v vu="$v_us" -v vk="$v_kb" -v bu="$b_us" -v bk="$b_kb" -v n="$runs" 'BEGIN {
  printf "start-up to window shown (median of %d): velorin %.1f ms, bare dialog %.1f ms, ratio %.2f\n", n, vu / 1000, bu / 1000, vu / bu
  printf "resident memory after start (median):  velorin %.1f MB, bare dialog %.1f MB, ratio %.2f\n", vk / 1024, bk / 1024, vk / bk
}'
