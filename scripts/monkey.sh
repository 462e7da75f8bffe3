#!/usr/bin/env bash
# The long monkey run: STEPS seeded steps (10^6 unless given) in every
# registered window, under AddressSanitizer and UndefinedBehaviorSanitizer, a
# few windows side by side (ZH_MONKEY_JOBS, 4). Prints per window the steps,
# the actions that stopped on their input and the times the window was opened
# again, and ends non-zero when a window showed a fault.
#   scripts/monkey.sh [STEPS]       ZH_MONKEY_SEED=N tries other sequences
set -euo pipefail
cd "$(dirname "$0")/.."
export ZH_MONKEY_STEPS=${1:-1000000}
bash scripts/ensure-deps.sh --test
cmake --preset asan >/dev/null
cmake --build --preset asan -j8 --target monkey_tests >/dev/null
program=$PWD/build/asan/tests/monkey_tests
export program
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
mkdir -p build/monkey
export logs=$PWD/build/monkey
# One line per window: "Monkey/EveryWindow." then "  SeededStepsLeaveNoFault/K  # GetParam() = …".
"$program" --gtest_list_tests | awk '/^  /{print $1}' | sed 's|.*/||' |
  xargs -P "${ZH_MONKEY_JOBS:-4}" -I{} bash -c \
    'start=$(date +%s); if "$program" --gtest_filter="*/{}" >"$logs/{}.log" 2>&1; then
       echo "$(grep " steps, " "$logs/{}.log")（$(( $(date +%s) - start )) 秒）"
     else echo "第 {} 个窗口发现问题，见 $logs/{}.log"; exit 1; fi'
