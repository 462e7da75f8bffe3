#!/usr/bin/env bash
# A source compiles as written and is refused with MACRO defined, the
# compiler's message naming REASON.
#   compile_refused_test.sh COMPILER INCLUDE_DIR SOURCE MACRO REASON
set -uo pipefail
compiler=$1 include=$2 source=$3 macro=$4 reason=$5
if ! out=$("$compiler" -std=c++20 -fsyntax-only -I "$include" "$source" 2>&1); then
  echo "$source does not compile as written:"
  echo "$out"
  exit 1
fi
if out=$("$compiler" -std=c++20 -fsyntax-only -I "$include" -D"$macro" "$source" 2>&1); then
  echo "$source compiles with $macro defined"
  exit 1
fi
if ! grep -q "$reason" <<<"$out"; then
  echo "$source is refused with $macro defined, but not for $reason:"
  echo "$out"
  exit 1
fi
echo "$source is refused with $macro defined: $reason"
