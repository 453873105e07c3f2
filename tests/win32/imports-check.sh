#!/usr/bin/env bash
# Fails when PROGRAM.exe imports a DLL that Windows does not ship itself, or one whose
# functions differ between the Windows it runs on: uiautomationcore.dll is looked up at run
# time (UiaRaiseNotificationEvent is missing before Windows 10 1709 and under Wine 8).
#   imports-check.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
windows_dlls='^(kernel32|user32|gdi32|comctl32|version|msvcrt|advapi32|shell32|ole32|oleaut32|oleacc|imm32|usp10|uxtheme)\.dll$'
dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
[ -n "$dlls" ] || { echo "no import table in $program" >&2; exit 1; }
status=0
while read -r dll; do
  if ! echo "$dll" | tr '[:upper:]' '[:lower:]' | grep -Eq "$windows_dlls"; then
    echo "$program needs $dll, which Windows does not provide" >&2
    status=1
  fi
done <<<"$dlls"
echo "$program imports: $(tr "\n" " " <<<"$dlls")"
exit $status
