#!/usr/bin/env bash
# Checks on a fresh minimal Debian machine: makes a debootstrap chroot of SUITE (bookworm,
# trixie, ...) from the host's own Debian archive and runs a check there. Needs root. Leaves
# nothing behind.
#   scripts/check-debian.sh SUITE                  the committed HEAD, cloned into the chroot:
#                                                  scripts/fresh-machine-check.sh
#   scripts/check-debian.sh --package DEB SUITE    the built package (./package.sh):
#                                                  scripts/fresh-package-check.sh (its
#                                                  autopkgtest, then its removal)
# VELKOTVAR_DEBIAN_MIRROR overrides the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

usage() { echo "usage: $0 [--package DEB] SUITE" >&2; exit 2; }
package=
if [ "${1:-}" = --package ]; then
  [ $# -ge 2 ] || usage
  package=$(realpath -e "$2")
  shift 2
  [ "$(dpkg-deb -f "$package" Package)" = velkotvar ] || { echo "$0: $package is no velkotvar package" >&2; exit 2; }
fi
[ $# -eq 1 ] || usage
suite=$1
[ "$(id -u)" -eq 0 ] || { echo "$0: chroot needs root" >&2; exit 2; }

# The first Debian archive the host's apt sources name, not its security archive.
host_mirror() {
  {
    awk '/^URIs:/ { for (i = 2; i <= NF; ++i) print $i }' /etc/apt/sources.list.d/*.sources
    awk '$1 == "deb" { for (i = 2; i <= NF; ++i) if ($i ~ /:\/\//) { print $i; break } }' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list
  } 2>/dev/null | grep -E '/debian/?$' | head -n 1 || true
}
mirror=${VELKOTVAR_DEBIAN_MIRROR:-$(host_mirror)}
mirror=${mirror:-http://deb.debian.org/debian}

install_missing debootstrap git

work=$(mktemp -d /var/tmp/velkotvar-check-"$suite".XXXXXX)
root=$work/root

# Each stage runs in namespaces of its own: its mounts vanish with it, so the removal below
# never reaches through a mount into the host, and killing unshare ends every process inside,
# so nothing writes into the folder while it goes.
stage_pid=
isolated() {
  unshare --mount --propagation private --pid --fork --kill-child -- "$@" &
  stage_pid=$!
  wait "$stage_pid"
  stage_pid=
}
cleanup() {
  if [ -n "$stage_pid" ]; then
    kill -KILL "$stage_pid" 2>/dev/null || true
    wait "$stage_pid" 2>/dev/null || true
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

echo "== debootstrap $suite from $mirror"
isolated debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; exit 1; }
if [ -n "$package" ]; then
  mkdir "$root/velkotvar"
  # Under the name apt users see, whatever the file was called here.
  field() { dpkg-deb -f "$package" "$1"; }
  cp "$package" "$root/velkotvar/$(field Package)_$(field Version)_$(field Architecture).deb"
  cp scripts/fresh-package-check.sh "$root/velkotvar/"
  # What autopkgtest needs of the source tree: debian/ (its tests) and what the tests call.
  mkdir -p "$root/velkotvar/source/scripts"
  cp -r debian "$root/velkotvar/source/"
  cp scripts/window-shows.sh "$root/velkotvar/source/scripts/"
  inside=/velkotvar/fresh-package-check.sh
else
  git clone -q --no-local . "$root/velkotvar"
  inside=/velkotvar/scripts/fresh-machine-check.sh
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

isolated bash -euo pipefail -c '
  root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 "$2"
' check "$root" "$inside"
echo "== $suite: passed"
