#!/usr/bin/env bash
# Runs a Windows program under Wine as a simplified-Chinese Windows would, in a Wine prefix
# of its own inside the build tree (made on first use, then reused).
#   wine-run.sh PROGRAM.exe [ARGS...]   run it; the build tree is found above PROGRAM
#   wine-run.sh --setup BUILD_DIR        make the prefix now (the tests' fixture)
#   wine-run.sh --wait BUILD_DIR         wait until every program of its prefixes has ended
# VELORIN_WINE_DPI=144 (say) runs in a prefix of its own whose screen has that many dots per
# inch, as a Windows set to 150 % would; VELORIN_WINE_LOOK=classic in one with visual styles
# off, as Windows' classic look has it. VELORIN_WINE_FRESH=NAME runs in a prefix of its own that
# --setup makes anew: for a test that installs, which starts from a Windows that has never seen
# the program.
set -euo pipefail

build_dir_above() {
  local dir
  dir=$(cd "$(dirname "$1")" && pwd)
  while [ "$dir" != / ]; do
    [ -f "$dir/CMakeCache.txt" ] && { echo "$dir"; return; }
    dir=$(dirname "$dir")
  done
  echo "wine-run.sh: no build tree above $1" >&2
  exit 2
}

mode=run
case "${1:-}" in
  --setup | --wait) mode=${1#--}; build_dir=$(cd "$2" && pwd) ;;
  "") echo "usage: wine-run.sh PROGRAM.exe [ARGS...]" >&2; exit 2 ;;
  *) build_dir=$(build_dir_above "$1") ;;
esac

dpi="${VELORIN_WINE_DPI:-}"
look="${VELORIN_WINE_LOOK:-}"
fresh="${VELORIN_WINE_FRESH:-}"
export WINEPREFIX="$build_dir/wine/prefix${dpi:+-dpi$dpi}${look:+-$look}${fresh:+-$fresh}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko download dialogs, and no menu entries or file associations on the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

if [ "$mode" = wait ]; then
  for prefix in "$build_dir"/wine/prefix*/; do
    [ -d "$prefix" ] && WINEPREFIX=${prefix%/} wineserver -w
  done
  exit 0
fi

# Several tests may start at once: one makes the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ -n "$fresh" ] && [ "$mode" = setup ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  rm -f "$WINEPREFIX/.velorin-ready"
fi
if [ ! -f "$WINEPREFIX/.velorin-ready" ]; then
  rm -rf "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1
  # Chinese Windows draws its text boxes in SimSun; here a Song face of the same design stands in.
  for key in 'HKCU\Software\Wine\Fonts\Replacements' 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'; do
    for face in SimSun NSimSun 宋体 新宋体; do
      wine reg add "$key" /v "$face" /t REG_SZ /d "Noto Serif CJK SC" /f >/dev/null 2>&1
    done
  done
  if [ -n "$dpi" ]; then
    for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
      wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    done
  fi
  if [ "$look" = classic ]; then
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ /d 0 /f >/dev/null 2>&1
  fi
  wineserver -w
  touch "$WINEPREFIX/.velorin-ready"
fi
flock -u 9
exec 9>&-

[ "$mode" = setup ] && exit 0

if [ -t 1 ]; then
  exec wine "$@"
fi
# The C runtime writes CR LF; the tools that read the output here (CTest's test discovery)
# expect LF. Both streams through a file, not the caller's pipes: the Wine server and Wine's
# own background programs inherit them and would hold a pipe open long after the program
# has ended, and whoever reads it (CTest) would wait for them.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
# A program that starts just as the prefix's Wine server is ending (its last client gone a
# moment before) loses its connection before it runs: Wine says so in a line of its own, and
# the program is started again, as it never ran.
for attempt in 1 2 3; do
  status=0
  wine "$@" >"$output" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ] || ! grep -q '^wine client error:' "$output"; then break; fi
  echo "wine-run.sh: Wine lost its server (attempt $attempt); starting again" >&2
  timeout 30 wineserver -w || true
done
tr -d '\r' <"$output"
exit $status
