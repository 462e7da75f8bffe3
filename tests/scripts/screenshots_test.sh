#!/usr/bin/env bash
# The screenshot script makes every picture the user guide shows, and no
# other, each window with the worked case its section describes: the steps
# of a picture are those of the section's zhuheng-cli line. The pictures the
# guide shows are those windows as they are now: each committed picture is
# compared with the one just made, coarsely (PICTURE_COMPARE), so that a
# window changed without its picture fails, and a font hinted otherwise does not.
#   screenshots_test.sh ZHUHENG SCREENSHOTS_SCRIPT GUIDE PICTURE_COMPARE
set -uo pipefail
zhuheng=$1
script=$2
guide=$3
compare=$4
source "$(dirname "$0")/check_support.sh"

if ! bash "$script" "$zhuheng" "$work/images" > "$work/said" 2>&1; then
  cat "$work/said" >&2
  fail "the screenshot script stopped"
fi

grep -o '](images/[^)]*\.png)' "$guide" | sed 's|^](images/||; s|)$||' | sort -u > "$work/shown"
(cd "$work/images" 2>/dev/null && ls -1 ./*.png 2>/dev/null | sed 's|^\./||') | sort > "$work/made"
diff -u "$work/shown" "$work/made" > "$work/diff" ||
  { cat "$work/diff" >&2; fail "pictures the guide shows (-) and pictures the script makes (+) differ"; }
while read -r picture; do
  file=$work/images/$picture
  [ -f "$file" ] || continue
  [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "$picture is not a PNG"
  [ "$(stat -c %s "$file")" -gt 4000 ] || fail "$picture is too small to show a window"
done < "$work/made"

committed=$(dirname "$guide")/images
while read -r picture; do
  [ -f "$work/images/$picture" ] && [ -f "$committed/$picture" ] || continue
  if ! said=$("$compare" "$committed/$picture" "$work/images/$picture" 2>&1); then
    fail "docs/images/$picture is not the window as it is now ($said): run scripts/screenshots.sh and look at the pictures before committing them"
  fi
done < "$work/shown"

# Each shot's steps, and the steps of the guide's command lines for that
# window: the first one for its picture, and some one for a second picture
# of the same window (WINDOW-NAME.png, another code edition).
steps_of_shot() {
  grep "^shot $1\\( \\|\$\\)" "$script" | head -1 | tr -d "'" | cut -d' ' -f3-
}
steps_of_guide() {
  grep "^\\\$ zhuheng-cli $1 " "$guide" | cut -d' ' -f4- |
    awk '{ out = ""; for (i = 1; i <= NF && $i !~ /^--/; i++) out = out (out ? " " : "") $i; print out }'
}
for picture in $(cat "$work/shown"); do
  name=${picture%.png}
  [ "$name" = Form1 ] && continue  # the launcher has no steps
  # The project's window and its book's pages come from the project file
  # the script writes, as the guide's section on projects shows it.
  case $name in project | book-*) continue ;; esac
  window=${name%%-*}
  shot=$(steps_of_shot "$name")
  told=$(steps_of_guide "$window")
  [ -n "$told" ] || fail "the guide has no zhuheng-cli line for $window"
  if [ "$name" = "$window" ]; then
    first=$(head -1 <<<"$told")
    [ "$shot" = "$first" ] || fail "$window: the picture shows \"$shot\", the guide's command line \"$first\""
  else
    grep -qxF -- "$shot" <<<"$told" || fail "$name: the picture shows \"$shot\", which no command line of $window in the guide shows"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "screenshots: $(wc -l < "$work/made") pictures, each with its section's case"
