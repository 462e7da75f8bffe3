#!/usr/bin/env bash
# Every command the README and the user guide show in a shell block is run by
# a test, on a machine without a display: here, as written, in a scratch copy
# of the checkout's layout whose programs are the ones just built; or by the
# package test or by CI (.ci/run), which must hold it. A command the table
# below does not know fails, so a new one cannot go untried. The README's
# commands leave nothing in the checkout outside out/ and build/. (The guide's
# "$ " examples are the guide_examples test's.)
#   doc_commands_test.sh SOURCE_DIR ZHUHENG ZHUHENG_CLI
set -uo pipefail
source_dir=$1
zhuheng=$(realpath "$2")
cli=$(realpath "$3")
source "$(dirname "$0")/check_support.sh"

# COMMAND <TAB> HOW: "run" here, "package" by the package test, "ci" by
# .ci/run; then what that test holds of it.
table=$(cat <<'TABLE'
./run.sh	ci	./run.sh
./test.sh	ci	./test.sh
mkdir -p out	run
build/release/src/zhuheng-cli --list	run
build/release/src/zhuheng-cli Form_zjpl Text2=250 Command1! --get Text3 --get Text4	run
build/release/src/zhuheng-cli form_lt command1! --today 2003-07-15 --save-report out/stair.doc	run
printf 'Text2,Combo1#\n200,3\n"1,000",0\n' > out/beams.csv	run
build/release/src/zhuheng-cli Form_zjpl --cases out/beams.csv Command1! --out out/beams.xlsx	run
QT_QPA_PLATFORM=offscreen build/release/src/zhuheng --open form_lt --step command1! --screenshot out/stair.png	run
cmake --build build/release --target package	ci	cmake --build build/release --target package
sudo apt install ./build/release/zhuheng_2.0.0_amd64.deb	package	cpack --config
sudo cmake --install build/release --prefix /usr/local	package	cmake --install "$build" --prefix "$prefix"
sudo cmake --build build/release --target uninstall	package	cmake --build "$build" --target uninstall
bash scripts/ensure-deps.sh --bench && cmake --preset bench && cmake --build --preset bench	ci	bash scripts/ensure-deps.sh --bench && cmake --preset bench && cmake --build --preset bench
build/bench/bench/core_bench	ci	build/bench/bench/core_bench
build/bench/bench/window_bench	ci	build/bench/bench/window_bench
build/bench/bench/batch_bench	ci	build/bench/bench/batch_bench
build/bench/bench/startup_bench	ci	build/bench/bench/startup_bench
build/bench/bench/cli_bench	ci	build/bench/bench/cli_bench
scripts/fuzz.sh SECONDS [TARGET ...]	ci	scripts/fuzz.sh 5
scripts/monkey.sh [STEPS]	ci	scripts/monkey.sh 1000
QT_QPA_PLATFORM=offscreen ZH_MONKEY_SEED=N ZH_MONKEY_EVENTS=10000 build/asan/tests/ui/ui_monkey_window_test	ci	QT_QPA_PLATFORM=offscreen ZH_MONKEY_SEED=7 ZH_MONKEY_EVENTS=10000 build/asan/tests/ui/ui_monkey_window_test
QT_QPA_PLATFORM=offscreen zhuheng --open Form_kkl --step cmd_js! --member KL-3 --sheet KL-3.pdf	run
QT_QPA_PLATFORM=offscreen zhuheng --open form_lt --step command1! --screenshot stair.png	run
printf '{"format": 1, "project": {"name": "一号楼", "number": "2003-015", "designer": "张三"}, "members": [{"id": "KL-1", "window": "Form_zjpl", "steps": ["Text2=250", "Command1!"]}, {"id": "LT-1", "window": "form_lt", "steps": ["command1!", "text11=100", "Text14=200"]}, {"id": "L-1", "window": "Form_nd", "steps": ["txt_l=6000", "txt_h=500", "Command1!"]}], "revisions": []}' > 一号楼.zhp	run
QT_QPA_PLATFORM=offscreen zhuheng --project 一号楼.zhp --book 一号楼.pdf	run
TABLE
)

# commands_of FILE: each line of its ```sh blocks, its comment cut off.
commands_of() {
  awk '/^```sh$/ { inside = 1; next } /^```/ { inside = 0; next } inside && NF' "$1" |
    sed 's/[[:space:]]\+#[[:space:]].*$//; s/[[:space:]]*$//'
}

# A scratch checkout: build/release/src holds the programs just built, and
# zhuheng and zhuheng-cli are on the PATH, as the package installs them.
checkout=$work/checkout
mkdir -p "$checkout/build/release/src" "$work/bin" "$work/guide"
for program in "$zhuheng" "$cli"; do
  ln -s "$program" "$checkout/build/release/src/$(basename "$program")"
  ln -s "$program" "$work/bin/$(basename "$program")"
done
(cd "$checkout" && find . | sort) >"$work/before"

version=$(sed -n 's/^project(zhuheng VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for doc in README.md docs/guide.md; do
  folder=$checkout
  [ "$doc" = docs/guide.md ] && folder=$work/guide
  while IFS= read -r command; do
    entry=$(c=$command awk -F '\t' '$1 == ENVIRON["c"]' <<<"$table")
    if [ -z "$entry" ]; then
      fail "$doc shows a command no test runs: $command"
      continue
    fi
    IFS=$'\t' read -r _ how holds <<<"$entry"
    if [[ "$command" == *zhuheng_*_amd64.deb* && "$command" != *"zhuheng_${version}_amd64.deb"* ]]; then
      fail "$doc names a package of another version than $version: $command"
    fi
    case $how in
      run)
        if ! (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
                PATH="$work/bin:$PATH" bash -c "$command") >"$work/out" 2>&1; then
          fail "$doc: '$command' fails without a display: $(tail -3 "$work/out")"
        fi ;;
      package)
        grep -qF -- "$holds" "$source_dir/tests/packaging/package_test.sh" ||
          fail "$doc: '$command' is said to be the package test's, which lacks '$holds'" ;;
      ci)
        grep -qF -- "$holds" "$source_dir/.ci/run" ||
          fail "$doc: '$command' is said to be CI's, and .ci/run lacks '$holds'" ;;
    esac
  done < <(commands_of "$source_dir/$doc")
done

# What the README's examples wrote stands in out/ (or build/), never beside the sources.
(cd "$checkout" && find . | sort) >"$work/after"
left=$(comm -13 "$work/before" "$work/after" | grep -v '^\./out\(/\|$\)' | grep -v '^\./build/')
[ -z "$left" ] || fail "the README's examples leave files in the checkout: $left"

# Every entry of the table is still shown somewhere.
while IFS=$'\t' read -r command _; do
  grep -qxF -- "$command" <(commands_of "$source_dir/README.md"; commands_of "$source_dir/docs/guide.md") ||
    fail "the table names a command neither document shows: $command"
done <<<"$table"

[ "$failures" -eq 0 ] || exit 1
echo "doc commands: every command of the README and the guide is run by a test"
