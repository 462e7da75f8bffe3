#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any is missing: without an
# argument what building and running the toolbox need (run.sh); --test adds
# what the tests, the package check and the guide's pictures need (test.sh);
# --bench and --fuzz add the benchmark library (and Python, for the batch
# benchmark's model) and clang with its fuzzer.
# Quiet and quick when everything is there already; before apt installs, it
# says how much is about to be downloaded, and apt's own progress shows, so a
# slow download does not look like a hang.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-wayland qt6-translations-l10n libgl-dev libxkbcommon-dev
  fonts-noto-cjk fonts-arphic-uming fonts-liberation2 fonts-dejavu-core
  nlohmann-json3-dev libcli11-dev libcsv-dev libxlsxwriter-dev libminizip-dev zlib1g-dev nettle-dev
  xdg-utils librsvg2-bin dpkg-dev
)
case "${1:-}" in
  --test)
    packages+=(libgtest-dev libgmock-dev clang-format-14 clang-tidy-14 poppler-utils locales unzip python3-html5lib chromium
               pandoc libreoffice-writer-nogui libreoffice-math-nogui
               file lintian desktop-file-utils appstream shared-mime-info man-db) ;;
  --bench) packages+=(libbenchmark-dev python3) ;;
  --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
  "") ;;
  *) echo "用法：scripts/ensure-deps.sh [--test|--bench|--fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_options=(--no-install-recommends)
by_hand="请用管理员身份手工安装：apt-get install ${install_options[*]} ${missing[*]}"
echo "缺少软件包：${missing[*]}"
if ! command -v apt-get >/dev/null 2>&1; then
  echo "找不到 apt-get，无法自动安装。$by_hand" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  # sudo starts apt with an environment of its own: the frontend is passed
  # through by name, or debconf would look for a terminal to ask on.
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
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
echo "正在更新软件源列表……"
if ! "${as_root[@]}" apt-get update; then
  echo "apt-get update 未能完成：请检查网络和软件源（/etc/apt/sources.list）后重新运行。" >&2
  exit 1
fi
# apt's own estimate: the size of every archive it would fetch, dependencies
# included, read without installing anything, and written as apt writes it
# in "Need to get …": powers of 1000, three figures ("247 MB", "12.9 MB",
# "175 kB").
size=$(LC_ALL=C apt-get install --print-uris -qq "${install_options[@]}" "${missing[@]}" 2>/dev/null |
       awk -v q="'" 'substr($0, 1, 1) == q { s += $3 }
         END {
           split(",k,M,G,T", unit, ",")
           for (i = 1; i < 5; i++) {
             if (s < 100 && i > 1) { printf "%.1f %sB", s, unit[i]; exit }
             if (s < 10000) { printf "%.0f %sB", s, unit[i]; exit }
             s /= 1000
           }
           printf "%.0f %sB", s, unit[5]
         }') || size="?"
echo "正在安装 ${#missing[@]} 个软件包及其依赖，约需下载 $size（apt 的估计）……"
if ! "${as_root[@]}" apt-get install -y "${install_options[@]}" "${missing[@]}"; then
  echo "apt-get 未能安装 ${missing[*]}：请检查网络和软件源后重新运行，或$by_hand" >&2
  exit 1
fi
echo "软件包已安装。"
