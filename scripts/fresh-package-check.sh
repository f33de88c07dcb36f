#!/usr/bin/env bash
# Runs inside a fresh machine (see check-debian.sh --package), beside the package and source/ (the
# source tree's debian/ and scripts/window-shows.sh), as a user would: autopkgtest installs the
# package and runs its tests (debian/tests: the files, the font, the main window on a virtual X
# server) on this machine as the testbed (the null runner); then the package is removed and
# purged and nothing of it may be left.
set -euo pipefail
cd "$(dirname "$0")"
release=$(. /etc/os-release && echo "$PRETTY_NAME")
step() { echo "== $release: $*"; }
fail() { echo "FAILED on $release: $*" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >>"$logs/apt.log" 2>&1 || {
  tail -n 30 "$logs/apt.log"
  fail "apt-get $*"
}; }

apt_get update
step "autopkgtest"
apt_get install --no-install-recommends autopkgtest

debs=(./velkotvar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package here, found ${debs[*]}"
step "autopkgtest ${debs[0]} source/ -- null"
# -B: the tests run against this package; the source tree is never built.
if ! autopkgtest -B --output-dir "$logs/autopkgtest" "${debs[0]}" source/ -- null \
  >"$logs/autopkgtest.log" 2>&1; then
  tail -n 40 "$logs/autopkgtest.log"
  fail "autopkgtest"
fi
cat "$logs/autopkgtest/installed-program-stdout" 2>/dev/null || true
cat "$logs/autopkgtest/summary"
# The null runner leaves the testbed as the tests left it: the package installed.
dpkg-query -L velkotvar >"$logs/files" || fail "velkotvar is not installed after autopkgtest"

step "apt-get remove (and purge) leaves nothing of the package"
apt_get remove velkotvar
# A package without conffiles is gone with its removal; one with them keeps them until purged.
if [ "$(dpkg-query -W -f='${db:Status-Status}' velkotvar 2>/dev/null)" = config-files ]; then
  apt_get purge velkotvar
fi
status=$(dpkg-query -W -f='${db:Status-Status}' velkotvar 2>/dev/null || echo not-installed)
[ "$status" = not-installed ] || fail "dpkg still has velkotvar as $status"
left=()
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  # dpkg rightly keeps a folder that another package lists or that still holds others' files.
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    if dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; then continue; fi
  fi
  left+=("$path")
done <"$logs/files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "$(grep -c . "$logs/files") paths of the package checked"
step "passed"
