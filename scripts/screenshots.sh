#!/usr/bin/env bash
# Makes the user guide's pictures with the program itself: every window of
# docs/guide.md, with the worked case its section describes, drawn offscreen.
#   scripts/screenshots.sh [ZHUHENG [FOLDER]]
# ZHUHENG is the desktop program (default build/release/src/zhuheng), FOLDER
# where the pictures go (default docs/images). A picture is named after its
# window: Form1.png, form_lt.png …
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zhuheng=${1:-$root/build/release/src/zhuheng}
out=${2:-$root/docs/images}
if [ ! -x "$zhuheng" ]; then
  echo "找不到程序 $zhuheng：请先编译（cmake --preset release && cmake --build --preset release）。" >&2
  exit 1
fi
mkdir -p "$out"
# Offscreen on a 1024×768 screen less a title bar, as a person sees the windows
# on a small one, at twice the pixel density (the guide shows a picture at
# half its pixels: sharp on such a screen, smoothly scaled on an ordinary
# one), in the program's own language, with the date the stair report prints fixed.
screen=$(mktemp)
trap 'rm -f "$screen"' EXIT
echo '{"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 738, "logicalDpi": 96, "dpr": 2}]}' > "$screen"
export QT_QPA_PLATFORM="offscreen:configfile=$screen" LC_ALL=C.UTF-8 QT_ACCESSIBILITY=0
today=2003-07-15

# shot WINDOW [STEP ...]: the window after the steps, as the guide's worked case.
shot() {
  local window=$1
  shift
  local args=(--open "$window" --today "$today" --screenshot "$out/$window.png")
  for step in "$@"; do args+=(--step "$step"); done
  # A message box the case shows is told on stderr, as part of the case; the
  # rest of what stderr says matters only when the picture failed.
  local said
  if ! said=$("$zhuheng" "${args[@]}" 2>&1 >/dev/null); then
    echo "窗口 $window 的截图未能完成：$said" >&2
    return 1
  fi
}

# The same steps as each section's command line in docs/guide.md.
shot Form1
shot form_lt text1=10 text3=1650 command1!
shot Form_zjpl Text2=250 Command1!
shot Form_gjpl Txt_asl=20 Text2=250 txt_h=600 Command1!
shot Form_yj Txt_b=250 txt_h=800 Command1!
shot Form_lpgl Option3! txt_lb=300 Command1!
shot Form_kkl cmd_js!
shot Form_fjgj txt_F=300 Command1!
shot Form_zlgj txt_nl=4 txt_dl=20 Command1!
shot Form_nd txt_l=6000 txt_h=500 Command1!
shot Form_lf txt_ms=120 Command1!
shot Form_ysgj 'cmb_qnx#1' Text8=300 Command1!
shot Form_jg Command1!
shot form_lmhz txt_h=120 'cmb_hhz#2' Command1!
shot Form_tyl Command1!
echo "截图已写入 $out"
