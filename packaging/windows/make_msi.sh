#!/usr/bin/env bash
# Makes the installer from the files in STAGE, a folder below the current one:
#   make_msi.sh VELORIN.WXS VERSION STAGE ICON.ico OUTPUT.msi
# wixl writes no Environment table (the folder on the user's PATH) and no condition on a
# component (which makes that an option: ADDTOPATH=0); msibuild adds both to its database.
set -euo pipefail
wxs=$1 version=$2 stage=$3 icon=$4 output=$5
work=$(mktemp -d "$PWD/msi.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$icon" "$work/velorin.ico"
msi="$work/velorin.msi"
# wixl takes no absolute source paths; the names are relative to where it runs.
wixl -a x64 -D Version="$version" -D Stage="$stage" -D Icon="${work##*/}/velorin.ico" \
  -o "$msi" "$wxs"
# Name "=-PATH": set at install, removed at uninstall, the user's own (no "*"); "[~];" appends.
printf 'Environment\tName\tValue\tComponent_\ns72\tl255\tS255\ts72\nEnvironment\tEnvironment\nPATH\t=-PATH\t[~];[INSTALLDIR]\tPathEntry\n' \
  >"$work/Environment.idt"
msibuild "$msi" -i "$work/Environment.idt"
msibuild "$msi" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)" \
  -q "UPDATE Component SET Condition = 'ADDTOPATH = \"1\"' WHERE Component = 'PathEntry'"
mv "$msi" "$output"
