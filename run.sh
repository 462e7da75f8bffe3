#!/usr/bin/env bash
# Installs what is missing, builds the toolbox in Release and starts it on its launcher.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/ensure-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display is available for the toolbox's windows (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "The calculators also run without one: build/release/src/zhuheng-cli --list" >&2
  exit 1
fi
exec build/release/src/zhuheng "$@"
