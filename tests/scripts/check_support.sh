# What the shell tests share, sourced at their start: a scratch folder, $work,
# removed when the test ends, and fail, which tells a failed check and counts
# it in $failures.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
