#!/usr/bin/env bash
# Installs the Debian packages the toolbox needs to build, test, package and
# run, when any is missing. Quiet and quick when everything is there already; while it
# installs, apt's own progress shows, so a slow download does not look like a hang.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n libgl-dev libxkbcommon-dev
  fonts-noto-cjk fonts-arphic-uming
  nlohmann-json3-dev libcli11-dev libcsv-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev
  xdg-utils poppler-utils locales unzip
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream shared-mime-info man-db
)
[ "${1:-}" = "--bench" ] && packages+=(libbenchmark-dev)
[ "${1:-}" = "--fuzz" ] && packages+=(clang-14 libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

by_hand="请用管理员身份手工安装：apt-get install ${missing[*]}"
echo "正在安装缺少的软件包：${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "找不到 apt-get，无法自动安装。$by_hand" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
  # Asks for the password once, up front, so a refusal is told as one.
  if ! sudo -v; then
    echo "sudo 拒绝了本用户的管理员权限，软件包没有安装。$by_hand" >&2
    exit 1
  fi
else
  echo "既不是 root 用户，也没有 sudo，软件包没有安装。$by_hand" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update; then
  echo "apt-get update 未能完成：请检查网络和软件源（/etc/apt/sources.list）后重新运行。" >&2
  exit 1
fi
if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  echo "apt-get 未能安装 ${missing[*]}：请检查网络和软件源后重新运行，或$by_hand" >&2
  exit 1
fi
echo "软件包已安装。"
