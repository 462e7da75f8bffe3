#!/usr/bin/env bash
# Installs what is missing, builds the toolbox in Release and starts it on its launcher.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh
echo "正在编译（Release）……"
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "没有可用的图形显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置），无法打开窗口。" >&2
  echo "没有显示时也能计算：build/release/src/zhuheng-cli --list" >&2
  exit 1
fi
exec build/release/src/zhuheng "$@"
