# check NAME EXPECTED ACTUAL: says ok, or what was expected and what came (as od -c shows bytes)
# and counts the failure in $failures. Sourced by the shell tests.
failures=0
check() {
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    echo "  expected: $(printf '%s' "$2" | od -c | head -5)"
    echo "  actual:   $(printf '%s' "$3" | od -c | head -5)"
    failures=$((failures + 1))
  fi
}
