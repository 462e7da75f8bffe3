#!/usr/bin/env bash
# An HTML sheet printed from a browser, as headless Chromium prints it to
# PDF: every page carries the running header and "第 x 页 共 y 页", a short
# sheet takes one page, and the text reads back with its ² and ₀.
#   browser_print_test.sh ZHUHENG_CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# print NAME WINDOW STEP...: the window's sheet as HTML, printed to NAME.pdf;
# its text, blanks taken out (the reader parts words where it sees gaps),
# one page a line.
print() {
  local name=$1
  shift
  "$cli" "$@" --today 2003-07-15 --project 一号楼 --member KL-1 --sheet "$work/$name.html" >/dev/null
  # The sandbox needs what a container may not give; the page is the program's own.
  chromium --headless --no-sandbox --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-gpu --user-data-dir="$work/profile" \
    --no-pdf-header-footer --print-to-pdf="$work/$name.pdf" "file://$work/$name.html" \
    >/dev/null 2>&1
  pdftotext "$work/$name.pdf" - | tr -d ' \t\n' | tr '\f' '\n' | grep -v '^$' > "$work/$name.pages"
}

# expect NAME PAGES: that many pages, each with the header and its number.
expect() {
  local name=$1 pages=$2 got i=0
  got=$(wc -l < "$work/$name.pages")
  if [ "$pages" != "+" ] && [ "$got" -ne "$pages" ]; then
    echo "FAIL: $name: $got pages, not $pages"
    failures=$((failures + 1))
  fi
  while IFS= read -r page; do
    i=$((i + 1))
    case $page in
      # A picture's values beside its drawing may read back after the footer.
      工程名称：一号楼构件编号：KL-1*"第${i}页共${got}页"*) ;;
      *) echo "FAIL: $name page $i: $page"; failures=$((failures + 1)) ;;
    esac
  done < "$work/$name.pages"
}

# One bar a layer: two counts and the picture, no spacing to check.
print zjpl Form_zjpl Text2=70 Command1!
expect zjpl 1
print stair form_lt command1!
expect stair +
if [ "$(wc -l < "$work/stair.pages")" -lt 3 ]; then
  echo "FAIL: the stair's sheet takes fewer than 3 pages"
  failures=$((failures + 1))
fi
for text in 'l₀=Ln+L₂+L₃=2000+0+0=2000mm' 'Int(√(1500²+2000²))' '=5036000N·mm'; do
  grep -qF "$text" "$work/stair.pages" || { echo "FAIL: no $text"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "browser print: every page carries its header and number"
exit $((failures > 0))
