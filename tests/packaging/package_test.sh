#!/usr/bin/env bash
# What the Debian package carries and what a desktop makes of it: the files
# installed under /usr, the menu entry, the AppStream metadata, the case
# files' MIME type, the man pages, the icons and the guide; then the package
# itself, its dependencies computed from the binaries, its binaries stripped
# and hardened as Debian's are, and lintian's verdict at its pedantic level;
# last, an install into a prefix, which registers the case files' type, the
# menu entry and the icons, and the uninstall, which leaves the prefix as it was.
#   package_test.sh BUILD_DIR DEBIAN_FLAGS
# DEBIAN_FLAGS is ON when the tree is compiled with dpkg-buildflags' flags
# (ZH_DEBIAN_FLAGS: the release and ci trees).
set -euo pipefail
build=$1
debian_flags=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/scripts/check_support.sh"
# A folder the test takes the rights from is given them back to be removed.
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
root=$work/root
# Nothing the person running the test has set about their desktop counts.
export XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data

# The tags lintian may show at -I --pedantic, each with the reason it stays;
# the README's section on the package names the same. Any other tag fails.
declare -A accepted=()
if [ "$debian_flags" != ON ]; then
  why="this tree is not compiled with dpkg-buildflags' flags (a sanitizer or debug tree); the release and ci trees are, and there the tag fails the test"
  accepted[hardening-no-bindnow]=$why
  accepted[hardening-no-fortify-functions]=$why
fi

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
    usr/share/doc/zhuheng/guide/guide.md
  for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/zhuheng.png"
  done
  # The launcher and every calculator have their picture.
  echo usr/share/doc/zhuheng/guide/images/Form1.png
  "$root/usr/bin/zhuheng-cli" --list | cut -f1 | sed 's|.*|usr/share/doc/zhuheng/guide/images/&.png|'
  # A calculator of two code editions has a picture of the edition in force too.
  for window in form_lt Form_nd Form_lf form_lmhz; do
    echo "usr/share/doc/zhuheng/guide/images/$window-current.png"
  done
  # The project's window and three pages of its book.
  for picture in project book-cover book-summary book-revision; do
    echo "usr/share/doc/zhuheng/guide/images/$picture.png"
  done
} | sort > "$expected"
(cd "$root" && find . -type f | sed 's|^\./||' | sort) > "$work/installed"
diff -u "$expected" "$work/installed" || fail "the installed files differ from the list (- missing, + extra)"

# ---- the menu entry, the metadata, the MIME type (built where a desktop
# looks for it, so update-mime-database has nothing to warn about but the file)
desktop=$share/applications/zhuheng.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses zhuheng.desktop"
grep -qx 'Exec=zhuheng %f' "$desktop" || fail "the desktop entry does not pass the file it opens"
grep -q '^MimeType=.*application/x-zhuheng-case;' "$desktop" || fail "the desktop entry does not open cases"
grep -q '^MimeType=.*application/x-zhuheng-project;' "$desktop" || fail "the desktop entry does not open projects"
# As a person validates it: the addresses it gives are fetched, unless no
# network is reachable here.
net=()
getent ahosts deb.debian.org >/dev/null 2>&1 || net=(--no-net)
appstreamcli validate "${net[@]}" --pedantic "$share/metainfo/org.example.zhuheng.metainfo.xml" >"$work/as" 2>&1 ||
  { cat "$work/as" >&2; fail "appstreamcli refuses the metainfo file"; }
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/zhuheng.xml" "$work/mime/packages/"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.err" || fail "update-mime-database refuses zhuheng.xml"
[ -s "$work/mime.err" ] && { cat "$work/mime.err" >&2; fail "update-mime-database warns about zhuheng.xml"; }
grep -q '^50:application/x-zhuheng-case:\*\.zhc$' "$work/mime/globs2" ||
  fail "*.zhc is not application/x-zhuheng-case"
grep -q '^50:application/x-zhuheng-project:\*\.zhp$' "$work/mime/globs2" ||
  fail "*.zhp is not application/x-zhuheng-project"

# ---- man pages --------------------------------------------------------------
# In a UTF-8 locale and in the C locale a fresh Debian starts in (no LANG),
# where groff writes ASCII: no warning either way, and the words apart.
for page in zhuheng zhuheng-cli; do
  for locale in C.UTF-8 C; do
    txt=$work/$page.$locale.txt
    if ! env -u LC_ALL -u LC_CTYPE -u LC_MESSAGES -u LANGUAGE LANG=$locale MANWIDTH=80 \
         man --warnings -l "$share/man/man1/$page.1.gz" >"$txt" 2>"$work/$page.err"; then
      fail "man cannot show $page(1) under LANG=$locale"
    elif [ -s "$work/$page.err" ]; then
      cat "$work/$page.err" >&2
      fail "$page(1) renders with warnings under LANG=$locale"
    fi
    grep -q "^NAME" "$txt" && grep -q "^EXIT STATUS" "$txt" ||
      fail "$page(1) lacks its NAME or EXIT STATUS section under LANG=$locale"
  done
done
grep -q '("Zhuheng structural toolbox")' "$work/zhuheng.C.txt" ||
  fail "zhuheng(1) does not give the toolbox's name apart: $(grep -m1 -i 'zhuheng.*toolbox' "$work/zhuheng.C.txt")"

# The options each page describes are those its program's --help lists, with
# the same argument names: one a line, "--open NAME".
options_of_help() {
  "$1" --help | sed -n 's/^  \(-[^ ].*\)$/\1/p' | sed 's/  .*//; s/[<>]//g' |
    awk '{ n = split($0, item, /, ?/); for (i = 1; i <= n; i++) print item[i] }' | sort
}
options_of_page() {
  # Each tag of the OPTIONS section, set by groff alone as a person reads it,
  # on a line long enough for it whole.
  zcat "$1" | awk '/^\.SH OPTIONS/ { on = 1; next } /^\.SH/ { on = 0 } on && last == ".TP" { print } { last = $0 }' |
    while IFS= read -r tag; do
      printf '.TH X 1\n.SH X\n.PP\n%s\n' "$tag" | groff -man -Tascii -P-cbou -rLL=1000n -rHY=0 2>/dev/null |
        sed -n 's/^       \(-.*[^ ]\) *$/\1/p'
    done | awk '{ n = split($0, item, /, /); for (i = 1; i <= n; i++) print item[i] }' | sort
}
for page in zhuheng zhuheng-cli; do
  options_of_help "$root/usr/bin/$page" >"$work/$page.help-options"
  options_of_page "$share/man/man1/$page.1.gz" >"$work/$page.page-options"
  grep -qx -- --help "$work/$page.help-options" || fail "no options read from $page --help"
  diff -u "$work/$page.help-options" "$work/$page.page-options" ||
    fail "$page --help (-) and $page(1) (+) list other options"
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
guide=$share/doc/zhuheng/guide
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

  # As dh_strip leaves a program: no symbols, no debug information, no
  # .comment or .note section; and, built with Debian's flags, position
  # independent, its relocations read-only and bound at start, the stack
  # protector and the fortified libc functions in use.
  dpkg-deb -x "$deb" "$work/unpacked"
  for binary in "$work"/unpacked/usr/bin/*; do
    name=${binary#"$work/unpacked/"}
    [[ "$(file -b "$binary")" == *", stripped"* ]] || fail "$name is not stripped: $(file -b "$binary")"
    sections=$(readelf -SW "$binary" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\).*/\1/p')
    for section in .comment .note; do
      grep -qxF -- "$section" <<<"$sections" && fail "$name keeps its $section section"
    done
    [ "$debian_flags" = ON ] || continue
    # Each listing is read whole before it is searched: grep -q at the end of a
    # pipe would stop readelf half-way, and the pipe would fail.
    header=$(readelf -hW "$binary") segments=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary") symbols=$(readelf --dyn-syms -W "$binary")
    grep -q 'Type: *DYN' <<<"$header" || fail "$name is not position independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$name has no read-only relocations"
    grep -q 'FLAGS_1.*NOW' <<<"$dynamic" || fail "$name does not bind its symbols at start"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$name is not compiled with the stack protector"
    # __memcpy_chk, __snprintf_chk …: the checked forms of the libc functions.
    grep -qE ' __[a-z_]+_chk(@|$)' <<<"$symbols" || fail "$name uses no fortified libc function"
  done

  if ! lintian -I --pedantic --fail-on none "$deb" >"$work/lintian" 2>"$work/lintian.err"; then
    cat "$work/lintian.err" >&2
    fail "lintian could not check the package"
  fi
  while read -r level _ tag rest; do
    [[ "$level" =~ ^[EWIPX]:$ ]] || continue
    if [ -n "${accepted[$tag]:-}" ]; then
      echo "lintian, accepted: $tag $rest: ${accepted[$tag]}"
    else
      fail "lintian: $level $tag $rest"
    fi
  done <"$work/lintian"
fi

# ---- an install into a prefix, and its uninstall ----------------------------
# The prefix as Debian's /usr/local comes, bin/ and share/man/ already there,
# and with an application installed before, whose menu entry opens text/x-other.
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/man" "$prefix/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=text/x-other;\n' \
  >"$prefix/share/applications/other.desktop"
update-desktop-database -q "$prefix/share/applications"
(cd "$prefix" && find . | sort) >"$work/before"
# The install records what it did in $records, not in the build tree, where a
# person's own install from it is recorded.
records=$work/records
install_prefix() {
  ZH_INSTALL_RECORDS=$records XDG_DATA_DIRS=$prefix/share \
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install --prefix failed"; }
  grep -qi 'warning\|error' "$work/install.log" && { cat "$work/install.log" >&2; fail "the install warns"; }
  return 0
}
install_prefix
grep -q '^50:application/x-zhuheng-case:\*\.zhc$' "$prefix/share/mime/globs2" 2>/dev/null ||
  fail "the install does not register *.zhc as application/x-zhuheng-case"
for type in case project; do
  default=$(XDG_DATA_DIRS=$prefix/share xdg-mime query default application/x-zhuheng-$type)
  [ "$default" = zhuheng.desktop ] || fail "${type}s open with '$default', not zhuheng.desktop"
done
if command -v gtk-update-icon-cache >/dev/null; then
  [ -s "$prefix/share/icons/hicolor/icon-theme.cache" ] || fail "the install does not index the icons"
fi
# A second install into the same prefix: the folders are still the first one's.
install_prefix

# Without the rights the install had, the uninstall says what it could not
# remove and keeps its record. Root runs it as nobody; a user finds bin/ read-only.
# Nobody may not enter the checkout (root's home is closed to others), so it
# runs a copy of the uninstall's scripts from the scratch folder, in there.
chmod a-w "$prefix/bin"
chmod a+rx "$work"
cp -r "$source_dir/cmake/install" "$work/uninstall-scripts"
if [ "$(id -u)" -eq 0 ]; then
  as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  as_other=()
fi
if (cd "$work" && "${as_other[@]}" cmake -DZH_RECORDS="$records" -DZH_DATADIR=share \
      -P "$work/uninstall-scripts/uninstall.cmake") >"$work/refused.log" 2>&1; then
  fail "an uninstall without the rights succeeds"
fi
grep -q 'Could not remove (the uninstall needs the rights the install had):' "$work/refused.log" &&
  grep -qF "  $prefix/bin/zhuheng" "$work/refused.log" ||
  { cat "$work/refused.log" >&2; fail "the refused uninstall does not name $prefix/bin/zhuheng"; }
[ -f "$prefix/bin/zhuheng" ] || fail "the refused uninstall removed bin/zhuheng"
[ -n "$(ls "$records" 2>/dev/null)" ] || fail "the refused uninstall dropped its record"
chmod u+w "$prefix/bin"

ZH_INSTALL_RECORDS=$records cmake --build "$build" --target uninstall >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; fail "the uninstall target failed"; }
(cd "$prefix" && find . | sort) >"$work/after"
diff -u "$work/before" "$work/after" || fail "the uninstall leaves (+) or takes (-) these"
grep -q zhuheng "$prefix/share/applications/mimeinfo.cache" &&
  fail "the menu entries' cache still names zhuheng.desktop"
grep -qx 'text/x-other=other.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
  fail "the uninstall lost the other application's entry in the cache"
[ -e "$records" ] && fail "the uninstall leaves its records"

[ "$failures" -eq 0 ] || exit 1
echo "package: every check passed"
