#!/usr/bin/env bash
# Every C++ file of the tree follows .clang-format: clang-format names each
# line it would change, and the test fails on any.
#   format_test.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.hpp')
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found under $1"; exit 1; }
if ! clang-format-14 --dry-run -Werror "${files[@]}"; then
  echo "Some files drift from .clang-format; run: clang-format-14 -i FILE"
  exit 1
fi
echo "${#files[@]} files follow .clang-format"
