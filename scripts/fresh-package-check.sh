#!/usr/bin/env bash
# Runs inside a fresh machine (see check-debian.sh --package), beside the package and
# window-shows.sh, as a user would: installs it with apt, starts the installed program until its
# main window shows, then removes and purges the package and finds nothing of it left.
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
# The tools of the check come first, so that what the package brings is its own.
step "virtual X server and xwininfo"
apt_get install --no-install-recommends xvfb xauth x11-utils

step "apt-get install ./velkotvar_*.deb"
debs=(./velkotvar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package here, found ${debs[*]}"
apt_get install "${debs[0]}"
dpkg-query -L velkotvar >"$logs/files"
for file in /usr/bin/velkotvar /usr/share/applications/velkotvar.desktop \
  /usr/share/icons/hicolor/32x32/apps/velkotvar.png \
  /usr/share/metainfo/example.velkotvar.Velkotvar.metainfo.xml; do
  grep -qxF "$file" "$logs/files" && [ -e "$file" ] || fail "the package does not install $file"
done
[ "$(command -v velkotvar)" = /usr/bin/velkotvar ] || fail "velkotvar is not on the PATH"

step "fontconfig knows the Tahoma-metric face"
# fc-match asks the library the program asks; it comes with the fontconfig tools.
apt_get install --no-install-recommends fontconfig
face=$(fc-match -f '%{family[0]}|%{file}' Tahoma)
[ "${face%%|*}" = Tahoma ] || fail "fontconfig offers $face for Tahoma"
echo "Tahoma: ${face#*|}"

step "the installed program shows its main window"
xvfb-run -a ./window-shows.sh 120 "$logs/velkotvar.log" velkotvar ||
  fail "the main window did not show"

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
