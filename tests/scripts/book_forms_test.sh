#!/usr/bin/env bash
# A project's book in every form a person opens: the HTML printed by headless
# Chromium, the ODT and the Word document set by LibreOffice. Each has the
# cover, the contents, the summary, every member's sheet and the revision
# table; the ODT's contents have their page numbers filled in, every page its
# header and number; the Word document's formulas are equations (LibreOffice
# reads them back as formulas, not as TeX).
#   book_forms_test.sh ZHUHENG ZHUHENG_CLI
set -uo pipefail
zhuheng=$1
cli=$2
source "$(dirname "$0")/check_support.sh"
export HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"

cat >"$work/p.zhp" <<'PROJECT'
{"format": 1,
 "project": {"name": "一号楼", "number": "2003-015", "designer": "张三", "designer_date": "2003-07-15"},
 "members": [
  {"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"]},
  {"id": "LT-1", "window": "form_lt", "steps": ["command1!"]},
  {"id": "ND-1", "window": "Form_nd", "steps": ["txt_h=600", "Command1!"]}
 ],
 "revisions": []}
PROJECT

# pages PDF: its text, blanks taken out, one page a line.
pages() {
  pdftotext "$1" - | tr -d ' \t\n' | tr '\f' '\n' | grep -v '^$'
}

# parts NAME: the book's parts, each where a book has it.
parts() {
  local name=$1 text=$work/$1.pages
  grep -q '结构计算书' <(head -1 "$text") || fail "$name: no cover on its first page"
  for part in 目录 构件验算汇总 梁纵筋单排最大条数计算书 板式楼梯-2.1b版\(2003.7\)计算书 受弯构件挠度计算计算书 修订记录; do
    grep -q -- "$part" "$text" || fail "$name: no $part"
  done
}

# The HTML as a browser prints it: a part a page on, every page its header
# and number.
"$cli" --project "$work/p.zhp" --book "$work/book.html" --today 2003-07-15 >/dev/null ||
  fail "zhuheng-cli wrote no HTML book"
chromium --headless --no-sandbox --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --disable-gpu --user-data-dir="$work/profile" \
  --no-pdf-header-footer --print-to-pdf="$work/html.pdf" "file://$work/book.html" >/dev/null 2>&1
pages "$work/html.pdf" >"$work/html.pages"
parts html
total=$(wc -l <"$work/html.pages")
i=0
while IFS= read -r page; do
  i=$((i + 1))
  case $page in
    工程名称：一号楼工程编号：2003-015*"第${i}页共${total}页"*) ;;
    *) fail "html page $i: $page" ;;
  esac
done <"$work/html.pages"

# The ODT as LibreOffice sets it: the contents' pages filled in and right.
"$zhuheng" --project "$work/p.zhp" --book "$work/book.odt" --today 2003-07-15 ||
  fail "zhuheng wrote no ODT book"
soffice -env:UserInstallation="file://$work/office" --headless --convert-to pdf \
  --outdir "$work/odt" "$work/book.odt" >/dev/null 2>&1
pages "$work/odt/book.pdf" >"$work/odt.pages"
parts odt
contents=$(sed -n 2p "$work/odt.pages")
for entry in 构件验算汇总 KL-1 LT-1 ND-1 修订记录; do
  page=$(grep -oP "\\Q$entry\\E.*?\.{3,}\\K[0-9]+" <<<"$contents" | head -1)
  if [ -z "$page" ]; then
    fail "odt: the contents give no page for $entry: $contents"
    continue
  fi
  title=$entry
  [ "$entry" = KL-1 ] && title=梁纵筋单排最大条数计算书
  [ "$entry" = LT-1 ] && title='板式楼梯-2.1b版(2003.7)计算书'
  [ "$entry" = ND-1 ] && title=受弯构件挠度计算计算书
  sed -n "${page}p" "$work/odt.pages" | grep -qF -- "$title" ||
    fail "odt: $entry is not on page $page, where the contents say"
done
total=$(wc -l <"$work/odt.pages")
grep -c "第.*页共${total}页" "$work/odt.pages" | grep -qx "$total" || fail "odt: a page without its number"

# The Word document as LibreOffice reads it: its formulas are formula objects.
"$cli" --project "$work/p.zhp" --book "$work/book.docx" --today 2003-07-15 >/dev/null ||
  fail "zhuheng-cli wrote no Word book"
soffice -env:UserInstallation="file://$work/office" --headless --convert-to odt \
  --outdir "$work/docx" "$work/book.docx" >/dev/null 2>&1
formulas=$(unzip -l "$work/docx/book.odt" 2>/dev/null | grep -c 'Object [0-9]*/content.xml')
[ "$formulas" -ge 20 ] || fail "docx: LibreOffice reads $formulas formulas, not the sheets' lines"
unzip -p "$work/docx/book.odt" content.xml | grep -q '\\mathrm\|\\times' &&
  fail "docx: TeX stands as text"
soffice -env:UserInstallation="file://$work/office" --headless --convert-to pdf \
  --outdir "$work/docx" "$work/book.docx" >/dev/null 2>&1
pages "$work/docx/book.pdf" >"$work/docx.pages"
grep -q '构件验算汇总' "$work/docx.pages" || fail "docx: no summary"
grep -q 'Int((250−2×25+1.5×20)/2.5/20)\|Int((250-2×25+1.5×20)/2.5/20)' "$work/docx.pages" ||
  fail "docx: the bar line's substitution is not there as the sheet has it"

[ "$failures" -eq 0 ] || exit 1
echo "book forms: HTML, ODT and DOCX each hold the whole book"
