#!/usr/bin/env bash
# What Orca, a real screen reader, says after a query: on a private X server with a window
# manager (Orca follows the active window), a private session bus and home. Pastes 中国
# into Text1, presses Enter, and reads Orca's own record of what it spoke.
#
#   tests/a11y/orca.sh build/dev/window/qt/velorin
set -euo pipefail
program=${1:?usage: orca.sh PROGRAM}
if [ -z "${VELORIN_ORCA_INNER:-}" ]; then
  for tool in Xvfb xdotool xclip openbox orca dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "orca.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
  done
  work=$(mktemp -d)
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  status=0
  VELORIN_ORCA_INNER="$work" dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$work" || true
  exit "$status"
fi

work=$VELORIN_ORCA_INNER
# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

start_xvfb "$work"
pids+=("$xvfb_pid")
unset AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
log="$work/orca.log"
orca --replace --debug-file="$log" >"$work/orca.out" 2>&1 &
orca_pid=$!
sleep 4

"$program" >"$work/app.log" 2>&1 &
pids+=($!)
window=$(wait_for_window '^Velorin$') || { cat "$work/app.log" >&2; echo "orca.sh: FAIL: no window" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
printf '中国' | xclip -selection clipboard
xdotool key --clearmodifiers ctrl+v
sleep 1
xdotool key --clearmodifiers Return
sleep 4
# Orca writes its record out as it ends.
kill -TERM "$orca_pid" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$orca_pid" 2>/dev/null || true

spoken=$(grep -a 'SPEECH OUTPUT' "$log" | sed "s/.*SPEECH OUTPUT: '//; s/'{.*//" || true)
printf 'Orca said:\n%s\n' "$spoken"
expected="notification Velorin - 1次, 2个汉字。中:5448 国:2590."
# The last thing said before Orca's own farewell: nothing came after to cut it short.
last=$(printf '%s\n' "$spoken" | grep -v '^Screen reader off\.$' | tail -n 1)
if [ "$last" != "$expected" ]; then
  echo "orca.sh: FAIL: Orca's last words were '$last', expected '$expected'" >&2
  exit 1
fi
echo "orca.sh: Orca announced the result"
