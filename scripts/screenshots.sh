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
# Offscreen, where the program lays its windows out as on a 1024×768 screen
# less a title bar, as a person sees them on a small one; in the program's
# own language, with the date the stair report prints fixed; and with only
# the faces the package brings (its Chinese faces and the sheets' Latin one,
# and the Latin one the system's font setup depends on), so that other fonts
# on this machine do not change the pictures.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
faces=$(dpkg-query -L fonts-noto-cjk fonts-arphic-uming fonts-liberation2 fonts-dejavu-core 2>/dev/null |
        grep -E '\.(ttf|ttc|otf)$' || true)
if [ -z "$faces" ]; then
  echo "找不到字体软件包 fonts-noto-cjk、fonts-arphic-uming、fonts-liberation2 或 fonts-dejavu-core：请先运行 scripts/ensure-deps.sh。" >&2
  exit 1
fi
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo "<fontconfig><include>/etc/fonts/fonts.conf</include><cachedir>$scratch/fonts</cachedir>"
  # A folder is a name the selection is asked about too: the faces' folders pass.
  echo '<selectfont><rejectfont><glob>*</glob></rejectfont><acceptfont>'
  for face in $faces; do
    folder=$(dirname "$face")
    while [ "$folder" != / ]; do echo "<glob>$folder</glob>"; folder=$(dirname "$folder"); done
    echo "<glob>$face</glob>"
  done | sort -u
  echo '</acceptfont></selectfont></fontconfig>'
} >"$scratch/fonts.conf"
export QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$scratch/fonts.conf LC_ALL=C.UTF-8 QT_ACCESSIBILITY=0
today=2003-07-15

# shot WINDOW[-NAME] [STEP ...]: the window after the steps, as the guide's
# worked case, in WINDOW.png (a second picture of one window: WINDOW-NAME.png).
shot() {
  local picture=$1 window=${1%%-*}
  shift
  local args=(--open "$window" --today "$today" --screenshot "$out/$picture.png")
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
shot form_lt-current 'cmb_edition#1' text1=10 text3=1650 command1!
shot Form_zjpl Text2=250 Command1!
shot Form_gjpl Txt_asl=20 Text2=250 txt_h=600 Command1!
shot Form_yj Txt_b=250 txt_h=800 Command1!
shot Form_lpgl Option3! txt_lb=300 Command1!
shot Form_kkl cmd_js!
shot Form_fjgj txt_F=300 Command1!
shot Form_zlgj txt_nl=4 txt_dl=20 Command1!
shot Form_nd txt_l=6000 txt_h=500 Command1!
shot Form_nd-current 'cmb_edition#1' txt_l=6000 txt_h=500 Option1! Command1!
shot Form_lf txt_ms=120 Command1!
shot Form_lf-current 'cmb_edition#1' txt_ms=120 Command1!
shot Form_ysgj 'cmb_qnx#1' Text8=300 Command1!
shot Form_jg Command1!
shot form_lmhz txt_h=120 'cmb_hhz#2' Command1!
shot form_lmhz-current 'cmb_edition#1' txt_h=120 'cmb_use#2' Command1!
shot Form_tyl Command1!

# The guide's project: its window, and the cover, the summary and a page with
# the change bars of its book (revision B, the stair's slab made thicker
# since A).
cat >"$scratch/一号楼.zhp" <<'PROJECT'
{"format": 1,
 "project": {"name": "一号楼", "number": "2003-015", "designer": "张三", "designer_date": "2003-07-15",
             "checker": "李四", "checker_date": "2003-07-16"},
 "members": [
  {"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"], "note": "二层楼面梁"},
  {"id": "LT-1", "window": "form_lt", "steps": ["command1!", "text11=100", "Text14=200"], "note": "一号楼梯"},
  {"id": "L-1", "window": "Form_nd", "steps": ["txt_l=6000", "txt_h=500", "Command1!"]}
 ],
 "revisions": [
  {"number": "A", "date": "2003-07-15", "description": "首次发出", "members": [
   {"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"]},
   {"id": "LT-1", "window": "form_lt", "steps": ["command1!"]},
   {"id": "L-1", "window": "Form_nd", "steps": ["txt_l=6000", "txt_h=500", "Command1!"]}]},
  {"number": "B", "date": "2003-07-20", "description": "楼梯板加厚至 100 mm，钢筋间距 200 mm", "members": [
   {"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"]},
   {"id": "LT-1", "window": "form_lt", "steps": ["command1!", "text11=100", "Text14=200"]},
   {"id": "L-1", "window": "Form_nd", "steps": ["txt_l=6000", "txt_h=500", "Command1!"]}]}
 ]}
PROJECT
if ! said=$("$zhuheng" "$scratch/一号楼.zhp" --today "$today" --screenshot "$scratch/project.png" 2>&1 >/dev/null) ||
   ! said=$("$zhuheng" --project "$scratch/一号楼.zhp" --today "$today" --book "$scratch/book.pdf" 2>&1 >/dev/null); then
  echo "工程的截图未能完成：$said" >&2
  exit 1
fi
mv "$scratch/project-Form_project.png" "$out/project.png"
# page PAGE NAME: the book's page as a PNG.
page() {
  pdftoppm -r 64 -f "$1" -l "$1" -singlefile -png "$scratch/book.pdf" "$out/$2"
}
page 1 book-cover
page 3 book-summary
page 6 book-revision
echo "截图已写入 $out"
