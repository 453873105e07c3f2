#!/usr/bin/env bash
# Drives a built Velorin through a real X server as a person would, and checks what it shows.
#
#   tests/e2e/drive.sh [--screenshot OUT.png] [--startup-timeout S] [--clipboard-eol crlf|lf] \
#                      -- COMMAND [ARGS...]
#
#   tests/e2e/drive.sh --screenshot build/e2e.png --clipboard-eol lf -- build/dev/window/qt/velorin
#   tests/e2e/drive.sh --startup-timeout 120 --clipboard-eol lf -- wine build/windows/velorin.exe
#
# It starts its own Xvfb on a free display (no window manager), launches COMMAND there, finds
# the window named "Velorin", pastes 中国 into the input box, presses Enter, checks the caption
# "Velorin - 1次, 2个汉字", tabs into the results box, copies with Ctrl+C, compares the clipboard
# with the result line, saves a screenshot, presses Esc and checks that the program ends.
#
# The result line ends in CR LF. A program that hands the clipboard to X as it holds it keeps the
# CR LF (--clipboard-eol crlf, the default); Velorin's Qt window puts LF on a Linux clipboard, and
# a Windows program under Wine has its CR LF turned into LF on the way to X (--clipboard-eol lf).
# Exit status 0 when every check passed.
set -euo pipefail

screenshot=""
startup_timeout=30
clipboard_eol=crlf
while (($#)); do
  case "$1" in
    --screenshot) screenshot="$2"; shift 2 ;;
    --startup-timeout) startup_timeout="$2"; shift 2 ;;
    --clipboard-eol) clipboard_eol="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "drive.sh: unknown option '$1' (see the comment on top)" >&2; exit 2 ;;
  esac
done
if (($# == 0)); then
  echo "drive.sh: no command to launch: drive.sh [options] -- COMMAND [ARGS...]" >&2
  exit 2
fi
for tool in Xvfb xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "drive.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

expected_caption="Velorin - 1次, 2个汉字"
case "$clipboard_eol" in
  crlf) expected_clipboard=$'中:5448 国:2590 \r\n' ;;
  lf) expected_clipboard=$'中:5448 国:2590 \n' ;;
  *) echo "drive.sh: --clipboard-eol takes crlf or lf" >&2; exit 2 ;;
esac

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
clip_pid=""
cleanup() {
  # Only what this script started, by process id.
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "drive.sh: FAIL: $*" >&2
  if [ -n "$screenshot" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$screenshot" 2>/dev/null && echo "drive.sh: screenshot of the failure: $screenshot" >&2
  fi
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "drive.sh: Xvfb did not start" >&2; exit 2; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "drive.sh: Xvfb gave no display number" >&2; exit 2; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
echo "drive.sh: X server on $DISPLAY"

"$@" >"$work/app.log" 2>&1 &
app_pid=$!

# The caption is the window's name; a generous wait, since Wine takes its time on first start.
window=""
deadline=$((SECONDS + startup_timeout))
while ((SECONDS < deadline)); do
  window=$(xdotool search --onlyvisible --name '^Velorin$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended before showing its window"; }
  sleep 0.2
done
[ -n "$window" ] || { cat "$work/app.log" >&2; fail "no window named 'Velorin' within ${startup_timeout}s"; }
echo "drive.sh: window $window"

# Without a window manager nobody hands out the keyboard focus: give it to the window ourselves.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5

caption_becomes() {  # expected, seconds
  local until=$((SECONDS + $2)) name
  while ((SECONDS < until)); do
    name=$(xdotool getwindowname "$window" 2>/dev/null || true)
    [ "$name" = "$1" ] && return 0
    sleep 0.1
  done
  echo "drive.sh: caption is '$name', expected '$1'" >&2
  return 1
}
caption_becomes "Velorin" 5 || fail "wrong caption at start"

# xclip keeps serving the selection from the background until someone else owns it.
printf '%s' "中国" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
clip_pid=$!
for _ in $(seq 50); do
  [ "$(xclip -selection clipboard -o 2>/dev/null || true)" = "中国" ] && break
  sleep 0.1
done
xdotool key --clearmodifiers ctrl+v
sleep 0.3
xdotool key --clearmodifiers Return
caption_becomes "$expected_caption" 10 || fail "the query did not update the caption"
echo "drive.sh: caption '$expected_caption'"

kill "$clip_pid" 2>/dev/null || true
clip_pid=""
xdotool key --clearmodifiers Tab
sleep 0.3
xdotool key --clearmodifiers ctrl+c
sleep 0.5
clipboard=""
for _ in $(seq 20); do
  clipboard=$(xclip -selection clipboard -o 2>/dev/null; printf x) && clipboard=${clipboard%x}
  [ "$clipboard" = "$expected_clipboard" ] && break
  sleep 0.2
done
if [ "$clipboard" != "$expected_clipboard" ]; then
  fail "clipboard holds $(printf '%s' "$clipboard" | od -An -c | tr -s ' ' | head -c 300), expected $(printf '%s' "$expected_clipboard" | od -An -c | tr -s ' ')"
fi
echo "drive.sh: clipboard holds the result line ($clipboard_eol)"

if [ -n "$screenshot" ]; then
  mkdir -p "$(dirname "$screenshot")"
  import -window root "$screenshot"
  echo "drive.sh: screenshot $screenshot"
fi

xdotool key --clearmodifiers Escape
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  fail "the program is still running 10s after Esc"
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || { cat "$work/app.log" >&2; fail "the program ended with status $status after Esc"; }
echo "drive.sh: Esc ended the program; all checks passed"
