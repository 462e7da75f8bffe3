#!/usr/bin/env bash
# Installs what is missing, builds the toolbox in Release and starts it on its launcher.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh
echo "正在编译（Release）……"
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TXT'
没有可用的图形显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置），无法打开窗口。没有显示时可以这样用：
  xvfb-run ./run.sh                在虚拟显示中打开程序（需要 xvfb 软件包：sudo apt-get install xvfb）
  QT_QPA_PLATFORM=offscreen build/release/src/zhuheng --open form_lt --screenshot stair.png
                                   不用显示，把窗口截图存成 PNG 文件
  build/release/src/zhuheng-cli --list
                                   用命令行程序计算（zhuheng-cli --help 列出用法）
TXT
  exit 1
fi
exec build/release/src/zhuheng "$@"
