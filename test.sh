#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once with warnings as
# errors, once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in ci asan; do
  echo "== $preset：配置并编译"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset：运行测试"
  ctest --preset "$preset" -j "$jobs"
done
echo "全部测试通过。"
