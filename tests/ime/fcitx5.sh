#!/usr/bin/env bash
# Types 中国 into Text1 through a real input method, fcitx5 with pinyin, on a private Xvfb,
# session bus and home: "zhongguo", Space for the first candidate, Enter for the query, and
# checks the caption "Velorin - 1次, 2个汉字".
#
#   tests/ime/fcitx5.sh build/dev/window/qt/velorin
set -euo pipefail
program=${1:?usage: fcitx5.sh PROGRAM}
if [ -z "${VELORIN_IME_INNER:-}" ]; then
  for tool in Xvfb xdotool fcitx5 fcitx5-remote dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "fcitx5.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
  done
  exec env VELORIN_IME_INNER=1 dbus-run-session -- "$0" "$@"
fi

# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # fcitx5 saves its settings as it ends: let it finish before its home goes.
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" || true
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
printf '[Behavior]\nActiveByDefault=True\n' >"$XDG_CONFIG_HOME/fcitx5/config"

start_xvfb "$work"
pids+=("$xvfb_pid")

fcitx5 -D --disable=wayland,waylandim,kimpanel,notificationitem,notifications,clipboard,spell >"$work/fcitx5.log" 2>&1 &
pids+=($!)
# Asking fcitx5 itself before it owns its name would have the bus start a second fcitx5 from
# its service file, with the bus's environment instead of this private home: ask the bus.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}
ready=""
for _ in $(seq 100); do owned && fcitx5-remote >/dev/null 2>&1 && { ready=1; break; }; sleep 0.1; done
[ -n "$ready" ] || { cat "$work/fcitx5.log" >&2; echo "fcitx5.sh: fcitx5 did not answer" >&2; exit 2; }

QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
pids+=($!)
window=$(wait_for_window '^Velorin$') || { cat "$work/app.log" >&2; echo "fcitx5.sh: FAIL: no window" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 80 zhongguo
sleep 0.5
xdotool key space
sleep 0.5
xdotool key Return
expected="Velorin - 1次, 2个汉字"
for _ in $(seq 50); do
  [ "$(xdotool getwindowname "$window")" = "$expected" ] && { echo "fcitx5.sh: pinyin typed 中国 into Text1"; exit 0; }
  sleep 0.1
done
echo "fcitx5.sh: FAIL: caption is '$(xdotool getwindowname "$window")', expected '$expected'" >&2
exit 1
