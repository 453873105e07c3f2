#!/usr/bin/env bash
# Walks a built Velorin over AT-SPI as a screen reader does, on a private X server and a
# private session bus: tests/a11y/screen_reader.py says what it checks.
#
#   tests/a11y/run.sh build/dev/window/qt/velorin
set -euo pipefail
program=${1:?usage: run.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done
# Debian's pyatspi is built for the system's Python only.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "run.sh: python3-pyatspi is missing" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work" || true
}
trap cleanup EXIT

# shellcheck source=../lib/x11.sh
. "$here/../lib/x11.sh"
start_xvfb "$work" || exit 2
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
# Qt joins the accessibility bus even where no screen reader has been switched on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Not exec: the X server and the scratch home are cleaned up afterwards.
status=0
dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" "$program" || status=$?
exit "$status"
