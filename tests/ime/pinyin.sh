#!/usr/bin/env bash
# Types 中国 into Text1 through a real input method with pinyin, fcitx5 or IBus, on a private
# Xvfb, session bus and home: "zhongguo", Space for the first candidate, Enter for the query,
# and checks the caption "Velorin - 1次, 2个汉字".
#
#   tests/ime/pinyin.sh fcitx5|ibus build/dev/window/qt/velorin
set -euo pipefail
im=${1:?usage: pinyin.sh fcitx5|ibus PROGRAM}
program=${2:?usage: pinyin.sh fcitx5|ibus PROGRAM}
case "$im" in
  fcitx5) tools=(fcitx5 fcitx5-remote dbus-send) ;;
  ibus) tools=(ibus-daemon ibus /usr/libexec/ibus-engine-libpinyin /usr/libexec/ibus-memconf) ;;
  *) echo "pinyin.sh: no input method '$im'" >&2; exit 2 ;;
esac
if [ -z "${VELORIN_IME_INNER:-}" ]; then
  for tool in Xvfb xdotool dbus-run-session "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "pinyin.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
  done
  exec env VELORIN_IME_INNER=1 dbus-run-session -- "$0" "$@"
fi

# shellcheck source=../lib/x11.sh
. "$(dirname "$0")/../lib/x11.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # An input method saves its settings as it ends: let it finish before its home goes.
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" || true
}
trap cleanup EXIT
fail() {
  cat "$work/im.log" "$work/app.log" >&2 2>/dev/null || true
  echo "pinyin.sh ($im): $*" >&2
  exit "${status:-1}"
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
start_xvfb "$work"
pids+=("$xvfb_pid")

start_fcitx5() {
  mkdir -p "$XDG_CONFIG_HOME/fcitx5"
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
  fcitx5 -D --disable=wayland,waylandim,kimpanel,notificationitem,notifications,clipboard,spell >"$work/im.log" 2>&1 &
  pids+=($!)
  # Asking fcitx5 itself before it owns its name would have the bus start a second fcitx5 from
  # its service file, with the bus's environment instead of this private home: ask the bus.
  owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
  }
  local answered=false
  for _ in $(seq 100); do
    owned && fcitx5-remote >/dev/null 2>&1 && { answered=true; break; }
    sleep 0.1
  done
  $answered || status=2 fail "fcitx5 did not answer"
  # It answers before it has loaded its pinyin engine, which on a loaded machine takes seconds
  # more: keys typed before then are not composed.
  for _ in $(seq 300); do grep -q 'Loaded addon pinyin' "$work/im.log" && return 0; sleep 0.1; done
  status=2 fail "fcitx5 did not load its pinyin engine"
}

start_ibus() {
  # Settings in memory: no dconf, nothing of the machine's own.
  ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf \
    --replace >"$work/im.log" 2>&1 &
  pids+=($!)
  # The daemon answers before its engines are loaded, and setting one reports failure even
  # when it took: ask until pinyin is the engine.
  for _ in $(seq 100); do
    ibus engine libpinyin >>"$work/im.log" 2>&1 || true
    [ "$(ibus engine 2>/dev/null)" = libpinyin ] && return 0
    sleep 0.1
  done
  status=2 fail "IBus did not take its libpinyin engine"
}

case "$im" in
  fcitx5) start_fcitx5; module=fcitx ;;
  ibus) start_ibus; module=ibus ;;
esac

QT_IM_MODULE=$module XMODIFIERS=@im=$module QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
pids+=($!)
window=$(wait_for_window '^Velorin$') || fail "FAIL: no window"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 80 zhongguo
sleep 0.5
xdotool key space
sleep 0.5
xdotool key Return
expected="Velorin - 1次, 2个汉字"
for _ in $(seq 50); do
  [ "$(xdotool getwindowname "$window")" = "$expected" ] && { echo "pinyin.sh ($im): typed 中国 into Text1"; exit 0; }
  sleep 0.1
done
fail "FAIL: caption is '$(xdotool getwindowname "$window")', expected '$expected'"
