#!/usr/bin/env bash
# The user guide's command-line examples still tell the truth: each "$ "
# line of a console block runs, in a folder of its own, with zhuheng-cli
# standing for the program just built, and prints what the guide shows under
# it, byte for byte: where the program ends a line with CR LF (a CSV table, a
# report's lines), so does the guide.
#   guide_examples_test.sh ZHUHENG_CLI GUIDE
set -uo pipefail
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
guide=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
zhuheng-cli() { "$cli" "$@"; }
export -f zhuheng-cli
export cli
failures=0
examples=0

# Writes each console block's commands and expected lines to $work/block.N.
awk -v dir="$work" '
  /^```console$/ { n++; inside = 1; next }
  /^```/ { inside = 0; next }
  inside { print > (dir "/block." n) }
' "$guide"

# check COMMAND EXPECTED_FILE: runs one example and compares its output.
check() {
  local command=$1 expected=$2
  examples=$((examples + 1))
  (cd "$work/run" && bash -c "$command" 2>/dev/null) > "$work/actual"
  if ! cmp -s "$expected" "$work/actual"; then
    echo "FAIL: $command (a CR shows as ^M)" >&2
    diff -u <(cat -A "$expected") <(cat -A "$work/actual") >&2
    failures=$((failures + 1))
  fi
}

for block in "$work"/block.*; do
  [ -e "$block" ] || continue
  command=""
  : > "$work/expected"
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      [ -n "$command" ] && check "$command" "$work/expected"
      command=${line#'$ '}
      : > "$work/expected"
    else
      printf '%s\n' "$line" >> "$work/expected"
    fi
  done < "$block"
  [ -n "$command" ] && check "$command" "$work/expected"
done

if [ "$examples" -eq 0 ]; then
  echo "FAIL: the guide has no command-line examples" >&2
  exit 1
fi
[ "$failures" -eq 0 ] || exit 1
echo "guide: $examples examples print what the guide shows"
