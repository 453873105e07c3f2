#!/usr/bin/env bash
# velorin-query.exe under Wine as a simplified-Chinese Windows runs it: reading a file and a
# pipe and writing UTF-8 into a file and a pipe, and writing UTF-16 to a console (a terminal,
# which Wine makes the program's console).
#   wine_query.sh WINE_RUN PROGRAM.exe
set -euo pipefail
wine_run=$1 program=$2
build_dir=$(cd "$(dirname "$program")" && pwd)
"$wine_run" --setup "$build_dir"

# The prefix wine-run.sh made; this test drives its standard streams itself.
export WINEPREFIX="$build_dir/wine/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    echo "  expected: $(printf '%s' "$2" | od -c | head -5)"
    echo "  actual:   $(printf '%s' "$3" | od -c | head -5)"
    failures=$((failures + 1))
  fi
}

# A file in, a file out.
printf '中国\r\n啊丂\n\nabc €' >"$work/in"
status=0
wine "$program" <"$work/in" >"$work/out" 2>"$work/err" || status=$?
hex() { od -An -tx1 | tr -d ' \n'; }
check "file to file" "$(printf '中:5448 国:2590 \n啊:1601 丂:0-310-96 \n\n\n' | hex)" "$(hex <"$work/out")"
check "file to file: exit status" 0 "$status"

# A pipe in, a pipe out.
out=$(printf '5448 2590\n0-310-96' | wine "$program" --reverse 2>"$work/err" | hex)
check "pipe to pipe, reverse" "$(printf '中国\n丂\n' | hex)" "$out"

# Arguments arrive as UTF-16 through wmain, whatever the console's code page.
out=$(wine "$program" --format=char,unicode,quwei,gb,cp936 中丂 2>&1 | cat)
check "arguments, table" $'字符\tUnicode\t区位码\t国标码\t机内码\n中\tU+4E2D\t5448\t5650\tD6D0\n丂\tU+4E02\t0-310-96\t\t8140' "$out"

# Errors: invalid UTF-8 named by its offset, exit status 2, what came before kept.
printf '中\xff国' >"$work/bad"
status=0
wine "$program" <"$work/bad" >"$work/out" 2>"$work/err" || status=$?
check "invalid UTF-8: exit status" 2 "$status"
check "invalid UTF-8: output before it" "中:5448 " "$(cat "$work/out")"
grep -q "invalid UTF-8 at byte offset 3 of standard input: 0xFF" "$work/err" ||
  { echo "FAILED: invalid UTF-8 message: $(cat "$work/err")"; failures=$((failures + 1)); }
status=0
wine "$program" --bogus >"$work/out" 2>"$work/err" || status=$?
check "unknown option: exit status" 2 "$status"
grep -q "Usage: velorin-query" "$work/err" || { echo "FAILED: no usage"; failures=$((failures + 1)); }
check "version" "1.0.1" "$(wine "$program" --version 2>&1 | cat)"

# The console: a terminal of its own. Written as UTF-8 bytes, the text would come out through
# the console's code page 936 garbled; through WriteConsoleW it arrives as written.
# The console draws what it is given, less the escape sequences and the spaces at line ends.
script -qec "wine '$program' 中国丂" /dev/null </dev/null >"$work/console" || true
screen=$(sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' -e 's/ *$//' "$work/console")
check "console" "中:5448 国:2590 丂:0-310-96" "$screen"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
