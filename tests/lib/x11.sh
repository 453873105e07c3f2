# Sourced by the test scripts that need a private X server and the program's window on it.

# Starts Xvfb on a free display and exports DISPLAY. -noreset: an accessibility bus or an
# input method keeps its address on the display, and a reset would take it. Sets xvfb_pid.
start_xvfb() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; return 2; }
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  unset WAYLAND_DISPLAY
}

# Prints the id of the first visible window whose title matches, waiting up to 10 s.
wait_for_window() {
  local title=$1 window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}
