#!/usr/bin/env bash
# The setup script as a newcomer meets it, with stand-ins for dpkg-query, id,
# sudo and apt-get on the PATH: what it says in each situation, and that
# apt's own progress reaches the person.
set -uo pipefail
script=$1
failures=0

# make_standins DIR UID SUDO APT: SUDO is none | refuses | works; APT is
# ok | small | update-fails | install-fails. Its download estimate is
# 12,897,485 bytes, what apt writes "12.9 MB" (small: 175,000 bytes, "175 kB").
# Like the real one, the stand-in sudo runs its command with an environment
# of its own, where only the VAR=VALUE arguments it is given pass.
make_standins() {
  local dir=$1 uid=$2 sudo=$3 apt=$4
  mkdir -p "$dir"
  # Only the stand-ins and grep are on the PATH, so a real sudo never answers.
  for tool in grep awk; do ln -s "$(command -v $tool)" "$dir/$tool"; done
  printf '#!/bin/sh\nexit 1\n' > "$dir/dpkg-query"            # nothing is installed
  printf '#!/bin/sh\necho %s\n' "$uid" > "$dir/id"
  case $sudo in
    refuses) printf '#!/bin/sh\necho "Sorry, user tester may not run sudo on box." >&2\nexit 1\n' > "$dir/sudo" ;;
    works) cat > "$dir/sudo" <<'SUDO'
#!/bin/sh
[ "$1" = -v ] && exit 0
vars=
while [ "${1#*=}" != "$1" ]; do vars="$vars $1"; shift; done
exec ENV -i PATH="$PATH" $vars "$@"
SUDO
      sed -i "s|^exec ENV|exec $(command -v env)|" "$dir/sudo" ;;
  esac
  cat > "$dir/apt-get" <<APT
#!/bin/sh
echo "apt-get \$* (DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-})" >> "$dir/calls"
case "$apt:\$*" in
  small:*--print-uris*)
    echo "'http://deb.debian.org/debian/pool/main/a/a.deb' a.deb 175000 MD5Sum:0"
    exit 0 ;;
  *--print-uris*)
    echo "'http://deb.debian.org/debian/pool/main/a/a.deb' a.deb 10485760 MD5Sum:0"
    echo "'http://deb.debian.org/debian/pool/main/b/b.deb' b.deb 2411725 MD5Sum:0"
    exit 0 ;;
esac
case "$apt:\$1" in
  update-fails:update) exit 100 ;;
  install-fails:install) echo "E: Unable to locate package" >&2; exit 100 ;;
esac
echo "Get:1 http://deb.debian.org/debian bookworm/main amd64 [12.3 MB]"
APT
  chmod +x "$dir"/dpkg-query "$dir"/id "$dir"/apt-get
  [ -e "$dir/sudo" ] && chmod +x "$dir/sudo"
}

# expect NAME STATUS TEXT UID SUDO APT [ARG]: runs the script and checks both.
expect() {
  local name=$1 status=$2 text=$3 dir
  dir=$(mktemp -d)
  make_standins "$dir" "$4" "$5" "$6"
  local out rc
  out=$(env -i PATH="$dir" "$BASH" "$script" ${7:-} 2>&1)
  rc=$?
  if [ "$rc" != "$status" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL $name: exit $rc (want $status), output:"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
  rm -rf "$dir"
}

expect "sudo refuses: says so and what to install by hand" 1 "sudo 拒绝了本用户的管理员权限" 1000 refuses ok
expect "the packages to install by hand are named" 1 "apt-get install --no-install-recommends g++ cmake" 1000 refuses ok
expect "neither root nor sudo" 1 "既不是 root 用户，也没有 sudo" 1000 none ok
expect "the package sources cannot be read" 1 "apt-get update 未能完成" 0 none update-fails
expect "a package cannot be installed" 1 "apt-get 未能安装" 0 none install-fails
expect "apt's progress is shown" 0 "Get:1 http://deb.debian.org" 0 none ok
expect "through sudo as a user" 0 "软件包已安装" 1000 works ok
expect "the download is estimated in apt's own units" 0 "约需下载 12.9 MB（apt 的估计）" 0 none ok
expect "a download below 1 MB is told in kB" 0 "约需下载 175 kB（apt 的估计）" 0 none small
expect "the tests' packages come only with --test" 0 "lintian" 0 none ok --test
expect "an unknown argument is refused" 2 "用法：" 0 none ok --frobnicate

# absent NAME TEXT UID SUDO APT: the script's output never says TEXT.
absent() {
  local dir out
  dir=$(mktemp -d)
  make_standins "$dir" "$3" "$4" "$5"
  out=$(env -i PATH="$dir" "$BASH" "$script" 2>&1)
  if [[ "$out" == *"$2"* ]]; then
    echo "FAIL $1, output:"; echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
  rm -rf "$dir"
}

absent "nothing is said to be installing when nothing can be" "正在安装" 1000 none ok
absent "nor when sudo refuses" "正在安装" 1000 refuses ok

# Through sudo, apt still runs without asking: its frontend is passed by name.
for who in "0 none" "1000 works"; do
  dir=$(mktemp -d)
  make_standins "$dir" $who ok
  env -i PATH="$dir" "$BASH" "$script" >/dev/null 2>&1
  if grep -q '^apt-get install .*(DEBIAN_FRONTEND=noninteractive)$' "$dir/calls" &&
     ! grep -q '(DEBIAN_FRONTEND=)$' "$dir/calls"; then
    echo "ok   apt runs noninteractive (uid ${who%% *})"
  else
    echo "FAIL apt does not run noninteractive (uid ${who%% *}):"; cat "$dir/calls"
    failures=$((failures + 1))
  fi
  rm -rf "$dir"
done

# run.sh's packages are only what building and running need.
dir=$(mktemp -d)
make_standins "$dir" 0 none ok
out=$(env -i PATH="$dir" "$BASH" "$script" 2>&1)
if [[ "$out" == *lintian* || "$out" == *libgtest-dev* ]]; then
  echo "FAIL building and running ask for the tests' packages:"; echo "$out"
  failures=$((failures + 1))
else
  echo "ok   building and running ask for their own packages only"
fi
if [[ "$out" == *"正在安装"*"缺少软件包"* ]]; then
  echo "FAIL the estimate comes after the install began:"; echo "$out"
  failures=$((failures + 1))
fi
rm -rf "$dir"

exit $((failures > 0))
