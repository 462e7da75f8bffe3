#!/usr/bin/env bash
# The fuzz script when its build fails: it shows the compiler's errors and
# names the stage, with a stand-in cmake on the PATH and the setup script
# standing aside.
#   fuzz_script_test.sh FUZZ_SCRIPT
set -uo pipefail
script=$1
failures=0

# expect NAME FAILING_STAGE TEXT...: the script's output holds every TEXT.
expect() {
  local name=$1 failing=$2 work out rc
  shift 2
  work=$(mktemp -d)
  mkdir -p "$work/tree/scripts" "$work/bin"
  cp "$script" "$work/tree/scripts/fuzz.sh"
  printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/ensure-deps.sh"
  cat >"$work/bin/cmake" <<CMAKE
#!/bin/sh
case "\$1" in
  --preset) stage=configure ;;
  --build) stage=build ;;
esac
echo "cmake \$stage: working"
if [ "\$stage" = "$failing" ]; then
  echo "src/service/form_lf.cpp:139:17: error: static_assert expression is not an integral constant expression"
  echo "ninja: build stopped: subcommand failed."
  exit 1
fi
CMAKE
  chmod +x "$work/bin/cmake"
  out=$(PATH="$work/bin:$PATH" bash "$work/tree/scripts/fuzz.sh" 5 numeric 2>&1)
  rc=$?
  local missing=()
  for text in "$@"; do [[ "$out" == *"$text"* ]] || missing+=("$text"); done
  if [ "$rc" -ne 1 ] || [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL $name: exit $rc (want 1), missing: ${missing[*]}; output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  rm -rf "$work"
}

expect "a failed build shows the compiler's error and its stage" build \
  "error: static_assert expression is not an integral constant expression" "fuzz.sh：编译失败"
expect "a failed configuration names its stage" configure "fuzz.sh：配置失败"

exit $((failures > 0))
