#!/usr/bin/env bash
# Runs a Qt test program on its own Xvfb with the xcb platform, for what only a real X server
# has (the primary selection, the clipboard as other programs read it).
#
#   tests/qt/on-xvfb.sh build/dev/tests/qt/velorin_qt_x11_selection_test
set -euo pipefail
program=${1:?usage: on-xvfb.sh PROGRAM [ARGS...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xclip; do
  command -v "$tool" >/dev/null || { echo "on-xvfb.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../lib/x11.sh
. "$here/../lib/x11.sh"
start_xvfb "$work" || exit 2
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
status=0
"$program" "$@" || status=$?
exit "$status"
