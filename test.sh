#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once with warnings as
# errors, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# When a stage fails, the last line says which stage and which tests.
set -uo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh --test || exit 1
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The failing tests of a stage, as ctest recorded them: "a、b、c" (the first
# ten, then how many in all).
failed_tests() {
  local log=build/$1/Testing/Temporary/LastTestsFailed.log names count
  [ -s "$log" ] || { echo "（未能读出测试名）"; return; }
  count=$(wc -l < "$log")
  names=$(sed 's/^[0-9]*://' "$log" | head -n 10 | paste -sd '、')
  [ "$count" -gt 10 ] && names="$names 等共 $count 个" || names="$names（共 $count 个）"
  echo "$names"
}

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
done
echo "全部测试通过。"
