#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS, a few side by side.
# New inputs gather in build/fuzz/work/TARGET (the seeds in fuzz/corpus stay as
# they are), findings in build/fuzz/findings/TARGET, each run's log in
# build/fuzz/logs. Ends with the executions per target and a non-zero status
# when a target found something (a crash, a leak, a timeout, running out of
# memory) or did not run to its end, or when the build failed (its errors shown).
#   scripts/fuzz.sh SECONDS [TARGET ...]     ZH_FUZZ_JOBS=N runs N at a time (4)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?"用法：scripts/fuzz.sh SECONDS [TARGET ...]"}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(numeric step calculation case_file table cli)

bash scripts/ensure-deps.sh --fuzz
out=$PWD/build/fuzz
mkdir -p "$out/logs"
# The build speaks only when it fails: then its last lines, the compiler's
# errors among them, and the stage that failed.
build_log=$out/logs/build.log
stage() {
  if ! "${@:2}" >"$build_log" 2>&1; then
    tail -n 40 "$build_log" >&2
    echo "fuzz.sh：$1失败（clang-14，preset fuzz），以上是输出的最后 40 行，全文在 $build_log" >&2
    exit 1
  fi
}
stage "配置" cmake --preset fuzz
stage "编译" cmake --build --preset fuzz -j8
run_one() {
  local t=$1 dict=()
  mkdir -p "$out/work/$t" "$out/findings/$t"
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$PWD/fuzz/$t.dict")
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/findings/$t/" "${dict[@]}" \
    "$out/work/$t" "$PWD/fuzz/corpus/$t" >"$out/logs/$t.log" 2>&1 </dev/null || true
}
export -f run_one
export out seconds
# Findings of earlier runs stay for a look; this run counts its own.
touch "$out/logs/started"
printf '%s\n' "${targets[@]}" | xargs -P "${ZH_FUZZ_JOBS:-4}" -I{} bash -c 'run_one {}'

found=0
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$t.log" | tail -1)
  # A slow unit is kept for a look but is no fault: every action still returned.
  findings=$(find "$out/findings/$t" -type f -newer "$out/logs/started" ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$out/findings/$t" -type f -newer "$out/logs/started" -name 'slow-unit-*' | wc -l)
  if [ -z "$runs" ]; then
    echo "$t：没有运行完（日志 $out/logs/$t.log）"
    found=1
    continue
  fi
  echo "$t：执行 $runs 次，发现 $findings 个问题，$slow 个较慢的输入（日志 $out/logs/$t.log）"
  [ "$findings" -eq 0 ] || found=1
done
exit $found
