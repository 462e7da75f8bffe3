#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once with warnings as
# errors, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# When a stage fails, the last line says which stage and which tests.
set -uo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh --test || exit 1
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# Lines joined with "、" (paste takes a delimiter a byte at a time, and this
# one is three).
joined() { awk 'NR > 1 { printf "、" } { printf "%s", $0 }'; }

# The failing tests of a stage, as ctest recorded them: "a、b、c" (the first
# ten, then how many in all).
failed_tests() {
  local log=build/$1/Testing/Temporary/LastTestsFailed.log names count
  [ -s "$log" ] || { echo "（未能读出测试名）"; return; }
  count=$(wc -l < "$log")
  names=$(sed 's/^[0-9]*://' "$log" | head -n 10 | joined)
  [ "$count" -gt 10 ] && names="$names 等共 $count 个" || names="$names（共 $count 个）"
  echo "$names"
}

# The tests a stage skipped, one a line, "NAME<TAB>why": the sentence a test
# gave after gtest's "Skipped" (ctest keeps every test's output in LastTest.log).
skipped_tests() {
  awk '
    index($0, " Testing: ") && $1 ~ /^[0-9]+\/[0-9]+$/ { name = substr($0, index($0, ": ") + 2); why = ""; next }
    /: Skipped$/ { reading = 1; next }
    reading && NF { why = $0; reading = 0 }
    /^Skip regular expression found in output/ { print name "\t" why }
  ' "build/$1/Testing/Temporary/LastTest.log" 2>/dev/null
}

skipped=""
for preset in ci asan; do
  echo "== $preset：配置并编译"
  if ! cmake --preset "$preset" >/dev/null || ! cmake --build --preset "$preset" -j "$jobs"; then
    echo "测试未通过：$preset 阶段的配置或编译失败，原因见上面的输出。"
    exit 1
  fi
  echo "== $preset：运行测试"
  if ! ctest --preset "$preset" -j "$jobs"; then
    echo "测试未通过：$preset 阶段失败的测试是 $(failed_tests "$preset")。"
    exit 1
  fi
  skipped+=$(skipped_tests "$preset")$'\n'
done
echo "全部测试通过。"
# So that a user's run and root's compare at a glance, what was skipped here,
# a line for those that need a second user (root's runs have one) and one for
# the others, each with its reason.
need_root=$(awk -F '\t' '$2 ~ /root/ { print $1 }' <<<"$skipped" | sort -u)
others=$(awk -F '\t' 'NF == 2 && $2 !~ /root/ { print $1 ($2 == "" ? "" : "（" $2 "）") }' <<<"$skipped" | sort -u)
[ -n "$need_root" ] && echo "$(wc -l <<<"$need_root") 个测试需要 root 才能运行：$(joined <<<"$need_root")。"
[ -n "$others" ] && echo "$(wc -l <<<"$others") 个测试在本机跳过：$(joined <<<"$others")。"
exit 0
