#!/usr/bin/env bash
# Installs what building Velorin needs, builds it and opens its window on your display.
# The program lands in build/release/window/qt/velorin.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velorin

program=build/release/window/qt/velorin
display_ok=false
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  display_ok=true
elif [ -n "${DISPLAY:-}" ]; then
  if command -v xdpyinfo >/dev/null; then
    xdpyinfo >/dev/null 2>&1 && display_ok=true
  else
    display_ok=true
  fi
fi
if ! $display_ok; then
  echo "run.sh: built $program, but there is no display to open its window on (DISPLAY/WAYLAND_DISPLAY unset or unreachable)." >&2
  exit 1
fi
exec "$program"
