#!/usr/bin/env bash
# Runs COMMAND with a fresh Xvfb of its own on a free display, and stops that server after.
#   on-xvfb.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/log" >&2; exit 2; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "on-xvfb.sh: Xvfb gave no display" >&2; exit 2; }
DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export DISPLAY
status=0
"$@" || status=$?
exit $status
