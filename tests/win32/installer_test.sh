#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix that has never seen Velorin: a per-user install
# with msiexec /qn, what it puts where, the program started from where it went, an upgrade from
# 1.0.0 that leaves one entry, the PATH as an option, and an uninstall that leaves nothing.
#   installer_test.sh WINE_RUN DRIVE_SH MAKE_MSI VELORIN.WXS STAGE_FOLDER ICON.ico VELORIN.msi
set -euo pipefail
wine_run=$1 drive=$2 make_msi=$3 wxs=$4 stage=$5 icon=$6 msi=$7
build_dir=$(cd "$(dirname "$msi")" && pwd)
export VELORIN_WINE_FRESH=installer
# The machine's own Wine, whose wineserver this script also calls: msiexec is tested there.
export VELORIN_WINE=8
"$wine_run" --setup "$build_dir"
prefix="$build_dir/wine/wine$VELORIN_WINE/prefix-$VELORIN_WINE_FRESH"
# wine-run.sh finds the build tree above its program, or above here for Wine's own.
cd "$build_dir"
run() { "$wine_run" "$@"; }
# msiexec, started again when Wine could not start it at all (a loaded machine, a Wine server
# just ending): it then says so through ShellExecuteEx and the installer never ran.
msiexec() {
  local attempt status output
  for attempt in 1 2 3; do
    status=0
    output=$(run msiexec "$@" 2>&1) || status=$?
    [ "$status" -ne 0 ] && grep -q ShellExecuteEx <<<"$output" || break
    echo "msiexec did not start (attempt $attempt); starting it again"
    sleep 2
  done
  [ -z "$output" ] || printf '%s\n' "$output"
  return "$status"
}

work=$(mktemp -d "$build_dir/installer-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../lib/check.sh"
windows_path() { run winepath.exe -w "$1" | tr -d '\r'; }
# The registry as the Wine server saves it once its last program has ended: read from the
# prefix's files, not by a Windows program started for every value.
settle() { WINEPREFIX="$prefix" wineserver -w; }
registry() {  # user|system COMMAND KEY [NAME]
  python3 "$(dirname "$0")/wine_registry.py" "$prefix/$1.reg" "${@:2}"
}
uninstall='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The uninstall entries of Velorin, as FILE:KEY, wherever this Windows keeps them for a per-user
# product (the user's hive or the machine's).
entries() {
  local file sub
  for file in user system; do
    registry "$file" subkeys "$uninstall" | while read -r sub; do
      [ "$(registry "$file" value "$uninstall\\$sub" DisplayName)" = Velorin ] &&
        echo "$file:$uninstall\\$sub"
    done
  done
  return 0
}
entry_value() { registry "${1%%:*}" value "${1#*:}" "$2"; }  # FILE:KEY NAME
# Everything in the user's profile but the temporary files, the user's environment and what
# Windows Installer keeps of the product. Windows Installer's own folder, which every Windows
# has once anything was installed, is listed by what it holds.
profile_state() {
  settle
  (cd "$prefix/drive_c/users" && find . -path ./\*/Temp -prune -o -print | LC_ALL=C sort |
    grep -vx '\./[^/]*/AppData/Roaming/Microsoft/Installer')
  registry user dump Environment
  registry user dump 'Software\Velorin'
  registry user subkeys 'Software\Microsoft\Installer\Products'
  entries
}

profile_state >"$work/before"
local_appdata=$(run cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')
install_dir="$local_appdata\\Programs\\Velorin"
install_unix=$(run winepath.exe -u "$install_dir" | tr -d '\r')
start_menu=$(run cmd /c 'echo %APPDATA%' | tr -d '\r')'\Microsoft\Windows\Start Menu\Programs'
shortcut=$(run winepath.exe -u "$start_menu\\Velorin.lnk" | tr -d '\r')

# The older version, made here from the same files.
(cd "$(dirname "$stage")" && "$make_msi" "$wxs" 1.0.0 "$(basename "$stage")" "$icon" \
  "$work/velorin-1.0.0-win64.msi")
status=0
msiexec /i "$(windows_path "$work/velorin-1.0.0-win64.msi")" /qn || status=$?
check "1.0.0 installs" 0 "$status"
settle
check "one entry, 1.0.0" "1.0.0" "$(for key in $(entries); do entry_value "$key" DisplayVersion; done)"

status=0
msiexec /i "$(windows_path "$msi")" /qn || status=$?
check "1.0.1 installs over it" 0 "$status"
settle
keys=$(entries)
check "one entry after the upgrade" 1 "$(echo "$keys" | grep -c .)"
key=$(echo "$keys" | head -1)
check "entry: name" Velorin "$(entry_value "$key" DisplayName)"
check "entry: version" 1.0.1 "$(entry_value "$key" DisplayVersion)"
check "entry: publisher" "Velorin developers" "$(entry_value "$key" Publisher)"
product=${key##*\\}
check "entry: uninstall" "MsiExec.exe /X$product" "$(entry_value "$key" UninstallString)"
# The icon Apps and features shows is the product's, kept by Windows Installer.
packed=$(registry user subkeys 'Software\Microsoft\Installer\Products' | tail -1)
icon_path=$(registry user value "Software\Microsoft\Installer\Products\\$packed" ProductIcon)
if cmp -s "$icon" "$(run winepath.exe -u "$icon_path" | tr -d '\r')"; then
  echo "ok: entry: the icon"
else
  check "entry: the icon" "$icon" "$icon_path"
fi

for file in velorin.exe velorin-query.exe LICENSE.txt LICENSE-ICU.txt README.txt; do
  if cmp -s "$stage/$file" "$install_unix/$file"; then
    echo "ok: installed $file"
  else
    check "installed $file" "the file of the zip" "$(ls -l "$install_unix/$file" 2>&1)"
  fi
done
check "nothing else installed" 5 "$(find "$install_unix" -type f | wc -l)"
# The link keeps its target in the ANSI and the Unicode forms; either will do.
link_strings() { strings "$shortcut" 2>&1; strings -e l "$shortcut" 2>&1; }
# Read whole first: grep -q would end the pipe early, and pipefail count that as a failure.
link=$(link_strings)
if [ -f "$shortcut" ] && grep -qiF "$install_dir\\velorin.exe" <<<"$link"; then
  echo "ok: Start menu shortcut to the installed velorin.exe"
else
  check "Start menu shortcut" "$install_dir\\velorin.exe" "$(head -5 <<<"$link")"
fi
check "velorin-query from the installed folder" "velorin-query 1.0.1" \
  "$(run "$install_unix/velorin-query.exe" --version | head -1)"
# A new cmd.exe reads the user's PATH afresh.
check "velorin-query on the PATH of a new cmd" "velorin-query 1.0.1" \
  "$(run cmd /c 'velorin-query --version' | head -1)"
check "the PATH holds the folder once" 1 \
  "$(registry user value Environment PATH | tr ';' '\n' | grep -ciF "$install_dir")"
# The window itself, started from where it was installed, driven as a person would. On an X
# server of its own: the prefix's programs so far must have ended first, since a Wine desktop
# still drawing on another X server makes a new program of the same prefix die unseen.
# A program Wine ended before its window showed (nothing of it ran) is started once more.
for attempt in 1 2; do
  settle
  status=0
  "$drive" --startup-timeout 120 --clipboard-eol lf -- "$wine_run" "$install_unix/velorin.exe" \
    >"$work/drive.log" 2>&1 || status=$?
  [ "$status" -ne 0 ] && grep -q 'ended before showing its window' "$work/drive.log" || break
  echo "velorin.exe ended before its window showed (attempt $attempt); starting it again"
done
check "the installed velorin.exe runs" 0 "$status"
[ "$status" -eq 0 ] || cat "$work/drive.log"

status=0
msiexec /x "$product" /qn || status=$?
check "uninstalls" 0 "$status"
settle
check "no entry after the uninstall" "" "$(entries)"
profile_state >"$work/after"
check "the profile, its PATH and registry as before the install" "" \
  "$(diff "$work/before" "$work/after" || true)"

# Without the PATH, when the user says so.
status=0
msiexec /i "$(windows_path "$msi")" /qn ADDTOPATH=0 || status=$?
check "installs with ADDTOPATH=0" 0 "$status"
settle
check "ADDTOPATH=0: the PATH left alone" "" \
  "$(registry user value Environment PATH | grep -iF "$install_dir")"
check "ADDTOPATH=0: the program is there" "velorin-query 1.0.1" \
  "$(run "$install_unix/velorin-query.exe" --version | head -1)"
msiexec /x "$(windows_path "$msi")" /qn
profile_state >"$work/after"
check "ADDTOPATH=0: nothing left after the uninstall" "" "$(diff "$work/before" "$work/after" || true)"

echo "$failures failed"
[ "$failures" -eq 0 ]
