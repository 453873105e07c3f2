#!/usr/bin/env bash
# velorin-query.exe under Wine as a simplified-Chinese Windows runs it: reading and writing
# files and pipes in the console's code page (936) with CR LF, what cmd.exe writes, and UTF-16
# to a console (a terminal, which Wine makes the program's console).
#   wine_query.sh WINE_RUN PROGRAM.exe
set -euo pipefail
wine_run=$1 program=$2
build_dir=$(cd "$(dirname "$program")" && pwd)
"$wine_run" --setup "$build_dir"

# In the prefix wine-run.sh made, on this test's own streams, which it checks byte for byte.
wine() { "$wine_run" --raw "$build_dir" "$@"; }
winepath() { wine winepath "$@" 2>/dev/null | tr -d '\r'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../lib/check.sh"

hex() { od -An -tx1 | tr -d ' \n'; }
gbk() { iconv -f utf-8 -t gbk; }

# A file in, a file out: a pipe or a file follows the console's code page, 936 in a Chinese
# Windows, and its lines end in CR LF, as Notepad and type expect.
printf '中国\r\n啊丂\n\nabc €' | gbk >"$work/in"
status=0
wine "$program" <"$work/in" >"$work/out" 2>"$work/err" || status=$?
check "file to file, code page 936" "$(printf '中:5448 国:2590 \r\n啊:1601 丂:0-310-96 \r\n\r\n\r\n' | gbk | hex)" "$(hex <"$work/out")"
check "file to file: exit status" 0 "$status"

# UTF-8 when it is named, or when the input starts with a byte order mark.
out=$(printf '中国\n' | wine "$program" -e utf-8 2>"$work/err" | hex)
check "-e utf-8" "$(printf '中:5448 国:2590 \r\n' | hex)" "$out"
out=$(printf '\xef\xbb\xbf中国\n' | wine "$program" 2>"$work/err" | hex)
check "byte order mark: UTF-8 in, code page 936 out" "$(printf '中:5448 国:2590 \r\n' | gbk | hex)" "$out"

# A pipe in, a pipe out.
out=$(printf '5448 2590\n0-310-96' | wine "$program" --reverse 2>"$work/err" | hex)
check "pipe to pipe, reverse" "$(printf '中国\r\n丂\r\n' | gbk | hex)" "$out"

# Arguments arrive as UTF-16 through wmain, whatever the console's code page.
out=$(wine "$program" --format=char,unicode,quwei,gb,cp936 中丂 2>&1 | iconv -f gbk -t utf-8)
check "arguments, table" $'字符\tUnicode\t区位码\t国标码\t机内码\r\n中\tU+4E2D\t5448\t5650\tD6D0\r\n丂\tU+4E02\t0-310-96\t\t8140\r' "$out"

# What cmd.exe itself writes into a pipe and into a file: its console's code page.
out=$(wine cmd /c "echo 中国| $(winepath -w "$program")" 2>"$work/err" | hex)
check "cmd /c echo 中国 | velorin-query" "$(printf '中:5448 国:2590 \r\n' | gbk | hex)" "$out"
wine cmd /c "echo 啊丂> $(winepath -w "$work/bycmd.txt")" 2>/dev/null
check "the file cmd wrote is in code page 936" "$(printf '啊丂\r\n' | gbk | hex)" "$(hex <"$work/bycmd.txt")"
out=$(wine "$program" -f "$(winepath -w "$work/bycmd.txt")" 2>"$work/err" | hex)
check "-f a file cmd wrote" "$(printf '啊:1601 丂:0-310-96 \r\n' | gbk | hex)" "$out"

# Errors: invalid input named by its offset, exit status 2, what came before kept.
printf '\xd6\xd0\x81\x20' >"$work/bad"
status=0
wine "$program" <"$work/bad" >"$work/out" 2>"$work/err" || status=$?
check "invalid GBK: exit status" 2 "$status"
check "invalid GBK: output before it" "$(printf '中:5448 \r\n' | gbk | hex)" "$(hex <"$work/out")"
grep -q "invalid GBK at byte offset 2 of standard input: 0x81" "$work/err" ||
  { echo "FAILED: invalid GBK message: $(cat "$work/err")"; failures=$((failures + 1)); }
status=0
wine "$program" --bogus >"$work/out" 2>"$work/err" || status=$?
check "unknown option: exit status" 2 "$status"
grep -q "Try 'velorin-query --help' for more information." "$work/err" ||
  { echo "FAILED: no hint: $(cat "$work/err")"; failures=$((failures + 1)); }
check "version" "velorin-query 1.0.1" "$(wine "$program" --version 2>&1 | head -1 | tr -d '\r')"
wine "$program" -f 'C:\no such folder\none.txt' >"$work/out" 2>"$work/err" && status=0 || status=$?
check "a missing file: exit status" 1 "$status"
grep -q "cannot open .*none.txt): " "$work/err" ||
  { echo "FAILED: missing file message: $(cat "$work/err")"; failures=$((failures + 1)); }

# The console: a terminal of its own. Written as UTF-8 bytes, the text would come out through
# the console's code page 936 garbled; through WriteConsoleW it arrives as written.
# The console draws what it is given, less the escape sequences and the spaces at line ends.
# Only the program's output is on the terminal: Wine's own messages (Wine 10's fontconfig
# complains there of its configuration) go elsewhere.
script -qec "'$wine_run' --raw '$build_dir' '$program' 中国丂 2>'$work/console-err'" /dev/null \
  </dev/null >"$work/console" || true
screen=$(sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' -e 's/ *$//' "$work/console")
check "console" "中:5448 国:2590 丂:0-310-96" "$screen"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
