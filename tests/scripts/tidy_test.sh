#!/usr/bin/env bash
# Every name of the tree follows .clang-tidy: clang-tidy-14 reads each source
# the build compiles (its compile database), and the test fails on any
# diagnostic of the checks the file names, and on a source clang-14 cannot
# parse (its names would go unchecked).
#   tidy_test.sh SOURCE_DIR BUILD_DIR JOBS
set -uo pipefail
source_dir=$1 build_dir=$2 jobs=${ZH_TIDY_JOBS:-$3}
for tool in clang-tidy-14 run-clang-tidy-14; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/ensure-deps.sh --test"; exit 1; }
done
[ -s "$build_dir/compile_commands.json" ] || { echo "no compile database in $build_dir"; exit 1; }
# The build's GCC flags clang does not know, and its warnings, stay out:
# only the checks speak.
out=$(run-clang-tidy-14 -p "$build_dir" -j "$jobs" -quiet -clang-tidy-binary clang-tidy-14 \
  -extra-arg=-w -extra-arg=-Wno-unknown-warning-option \
  "^$source_dir/(src|tests|fuzz|bench)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g')
checked=$(grep -c '^clang-tidy-14 ' <<<"$out")
[ "$checked" -gt 0 ] || { echo "clang-tidy checked no file:"; echo "$out" | tail -n 20; exit 1; }
found=$(grep -E '(warning|error): .* \[[a-z]+-[a-z-]+(,-warnings-as-errors)?\]$' <<<"$out" |
  grep -v '\[clang-diagnostic-' | sort -u)
unparsed=$(grep -E '\[clang-diagnostic-error\]$' <<<"$out" | sort -u)
if [ -n "$unparsed" ]; then
  echo "$unparsed"
  echo "clang-14 could not parse these sources, so their names went unchecked"
  exit 1
fi
if [ -n "$found" ]; then
  echo "$found"
  echo "$(wc -l <<<"$found") names or lines break .clang-tidy (docs/architecture.md says its rules)"
  exit 1
fi
echo "$checked files follow .clang-tidy"
