#!/usr/bin/env bash
# Runs a Windows program under Wine as a simplified-Chinese Windows would, in a Wine prefix
# of its own inside the build tree (made on first use, then reused).
#   wine-run.sh PROGRAM.exe [ARGS...]   run it; the build tree is found above PROGRAM
#   wine-run.sh --setup BUILD_DIR        make the prefix now (the tests' fixture)
#   wine-run.sh --stop BUILD_DIR         wait until every Wine server of its prefixes has ended
#   wine-run.sh --raw BUILD_DIR ARGS...  `wine ARGS...` in its prefix, on the caller's own streams
#                                        as they are (for tests of the streams themselves)
# VELORIN_WINE chooses the Wine: 10 (the default), Debian 13's, from the root that
# scripts/wine10-root.sh makes once per machine and entered read-only through bubblewrap; or 8,
# the machine's own (Debian 12's), which is what a Debian 12 user has. Each Wine has prefixes
# of its own: a prefix made by one is not fit for the other.
# VELORIN_WINE_DPI=144 (say) runs in a prefix of its own whose screen has that many dots per
# inch, as a Windows set to 150 % would; VELORIN_WINE_LOOK=classic in one with visual styles
# off, as Windows' classic look has it. VELORIN_WINE_FRESH=NAME runs in a prefix of its own that
# --setup makes anew: for a test that installs, which starts from a Windows that has never seen
# the program.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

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
  --setup | --stop) mode=${1#--}; build_dir=$(cd "$2" && pwd) ;;
  --raw) mode=raw; build_dir=$(cd "$2" && pwd); shift 2 ;;
  "") echo "usage: wine-run.sh PROGRAM.exe [ARGS...]" >&2; exit 2 ;;
  *) build_dir=$(build_dir_above "$1") ;;
esac

# `in_wine VERSION COMMAND...` runs a command of that Wine: Wine 10's inside its root, with the
# host's /dev, /proc, /sys and /tmp (where Wine keeps its server's socket and X its own), the
# sources read-only and the build tree writable on top. Nothing stays mounted after it.
in_wine() {
  local version=$1
  shift
  if [ "$version" = 8 ]; then
    "$@"
    return
  fi
  local root entry name workdir
  workdir=$(pwd)
  case "$workdir/" in "$source_dir"/* | "$build_dir"/* | /tmp/*) ;; *) workdir=$build_dir ;; esac
  root=$("$source_dir/scripts/wine10-root.sh")
  local binds=()
  for entry in "$root"/*; do
    name=${entry##*/}
    case "$name" in dev | proc | sys | tmp) continue ;; esac
    if [ -L "$entry" ]; then
      binds+=(--symlink "$(readlink "$entry")" "/$name")
    elif [ -d "$entry" ]; then
      binds+=(--ro-bind "$entry" "/$name")
    fi
  done
  bwrap "${binds[@]}" --dev-bind /dev /dev --proc /proc --ro-bind /sys /sys --bind /tmp /tmp \
    --ro-bind "$source_dir" "$source_dir" --bind "$build_dir" "$build_dir" \
    --chdir "$workdir" -- "$@"
}

dpi="${VELORIN_WINE_DPI:-}"
look="${VELORIN_WINE_LOOK:-}"
fresh="${VELORIN_WINE_FRESH:-}"
wine="${VELORIN_WINE:-10}"
case "$wine" in
  8 | 10) ;;
  *) echo "wine-run.sh: VELORIN_WINE is 8 or 10, not $wine" >&2; exit 2 ;;
esac
export WINEPREFIX="$build_dir/wine/wine$wine/prefix${dpi:+-dpi$dpi}${look:+-$look}${fresh:+-$fresh}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko download dialogs, no menu entries or file associations on the host, and no
# debugger: a call into a function Wine has not implemented starts winedbg, which would wait
# for ever; without it the program fails at once and says where.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

if [ "$mode" = stop ]; then
  for prefix in "$build_dir"/wine/wine*/prefix*/; do
    [ -d "$prefix" ] || continue
    version=${prefix%/prefix*}
    WINEPREFIX=${prefix%/} in_wine "${version##*/wine}" wineserver -w >/dev/null 2>&1 || true
  done
  exit 0
fi

# Several tests may start at once: one makes the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ -n "$fresh" ] && [ "$mode" = setup ]; then
  [ -d "$WINEPREFIX" ] && in_wine "$wine" wineserver -k 2>/dev/null || true
  rm -f "$WINEPREFIX/.velorin-ready"
fi
if [ ! -f "$WINEPREFIX/.velorin-ready" ]; then
  rm -rf "$WINEPREFIX"
  in_wine "$wine" wine wineboot -i >/dev/null 2>&1
  # Chinese Windows draws its text boxes in SimSun; here a Song face of the same design stands in.
  for key in 'HKCU\Software\Wine\Fonts\Replacements' 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'; do
    for face in SimSun NSimSun 宋体 新宋体; do
      in_wine "$wine" wine reg add "$key" /v "$face" /t REG_SZ /d "Noto Serif CJK SC" /f >/dev/null 2>&1
    done
  done
  if [ -n "$dpi" ]; then
    for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
      in_wine "$wine" wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    done
  fi
  if [ "$look" = classic ]; then
    in_wine "$wine" wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ /d 0 /f >/dev/null 2>&1
  fi
  in_wine "$wine" wineserver -w
  touch "$WINEPREFIX/.velorin-ready"
fi
flock -u 9
exec 9>&-

# Wine's own server ends as soon as its last program has, and starting it again with the
# prefix's services costs seconds a program: one of ours outlives a program by 10 s, so that
# a run of many short programs starts it once. Where one runs already, this one just ends.
# Nothing ends it early: tests outside the fixtures may still be running Wine.
# It holds none of the caller's streams, which CTest would wait for.
in_wine "$wine" wineserver -p10 </dev/null >/dev/null 2>&1 || true

[ "$mode" = setup ] && exit 0

if [ -t 1 ] || [ "$mode" = raw ]; then
  in_wine "$wine" wine "$@"
  exit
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
  in_wine "$wine" wine "$@" >"$output" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ] || ! grep -q '^wine client error:' "$output"; then break; fi
  echo "wine-run.sh: Wine lost its server (attempt $attempt); starting again" >&2
  in_wine "$wine" timeout 30 wineserver -w || true
done
tr -d '\r' <"$output"
exit $status
