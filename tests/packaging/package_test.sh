#!/usr/bin/env bash
# What the Debian package carries and what a desktop makes of it: the files
# installed under /usr, the menu entry, the AppStream metadata, the case
# files' MIME type, the man pages, the icons and the guide; then the package
# itself, its dependencies computed from the binaries, and lintian's verdict.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share

# ---- the files -------------------------------------------------------------
expected=$work/expected
{
  printf '%s\n' usr/bin/zhuheng usr/bin/zhuheng-cli \
    usr/share/applications/zhuheng.desktop \
    usr/share/doc/zhuheng/changelog.gz usr/share/doc/zhuheng/copyright \
    usr/share/icons/hicolor/scalable/apps/zhuheng.svg \
    usr/share/man/man1/zhuheng.1.gz usr/share/man/man1/zhuheng-cli.1.gz \
    usr/share/metainfo/org.example.zhuheng.metainfo.xml \
    usr/share/mime/packages/zhuheng.xml \
    usr/share/zhuheng/guide/guide.md
  for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/zhuheng.png"
  done
  # The launcher and every calculator have their picture.
  echo usr/share/zhuheng/guide/images/Form1.png
  "$root/usr/bin/zhuheng-cli" --list | cut -f1 | sed 's|.*|usr/share/zhuheng/guide/images/&.png|'
} | sort > "$expected"
(cd "$root" && find . -type f | sed 's|^\./||' | sort) > "$work/installed"
diff -u "$expected" "$work/installed" || fail "the installed files differ from the list (- missing, + extra)"

# ---- the menu entry, the metadata, the MIME type (built where a desktop
# looks for it, so update-mime-database has nothing to warn about but the file)
desktop=$share/applications/zhuheng.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses zhuheng.desktop"
grep -qx 'Exec=zhuheng %f' "$desktop" || fail "the desktop entry does not pass the file it opens"
grep -q '^MimeType=.*application/x-zhuheng-case;' "$desktop" || fail "the desktop entry does not open cases"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.example.zhuheng.metainfo.xml" >"$work/as" 2>&1 ||
  { cat "$work/as" >&2; fail "appstreamcli refuses the metainfo file"; }
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/zhuheng.xml" "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.err" || fail "update-mime-database refuses zhuheng.xml"
[ -s "$work/mime.err" ] && { cat "$work/mime.err" >&2; fail "update-mime-database warns about zhuheng.xml"; }
grep -q '^50:application/x-zhuheng-case:\*\.zhc$' "$work/mime/globs2" ||
  fail "*.zhc is not application/x-zhuheng-case"

# ---- man pages --------------------------------------------------------------
for page in zhuheng zhuheng-cli; do
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.err"; then
    fail "man cannot show $page(1)"
  elif [ -s "$work/$page.err" ]; then
    cat "$work/$page.err" >&2
    fail "$page(1) renders with warnings"
  fi
  grep -q "^NAME" "$work/$page.txt" && grep -q "^EXIT STATUS" "$work/$page.txt" ||
    fail "$page(1) lacks its NAME or EXIT STATUS section"
done

# ---- icons: PNGs of the size their folder names -----------------------------
for png in "$share"/icons/hicolor/*x*/apps/zhuheng.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  # Width and height stand in the IHDR chunk, bytes 16 to 23, big-endian.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$(head -c4 "$png" | od -An -c | tr -d ' ')" = '211PNG' ] || fail "$png is not a PNG"
  [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}, not $size"
done

# ---- the guide: every picture it shows is installed beside it ---------------
guide=$share/zhuheng/guide
for picture in $(grep -o '](images/[^)]*)' "$guide/guide.md" | sed 's/^](//; s/)$//'); do
  [ -f "$guide/$picture" ] || fail "the guide shows $picture, which is not installed"
done

# ---- the package --------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$work"/package/zhuheng_*_amd64.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  fail "no zhuheng_<version>_amd64.deb was made"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libc6 libqt6widgets6 libqt6printsupport6 libxlsxwriter4 libcsv3 fonts-noto-cjk; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
      fail "the package does not depend on $lib: $depends"
  done
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort > "$work/packaged"
  diff -u "$expected" "$work/packaged" || fail "the package's files differ from the list"
  lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian" >&2; fail "lintian finds errors"; }
fi

[ "$failures" -eq 0 ] || exit 1
echo "package: every check passed"
