#!/usr/bin/env bash
# Checks on a fresh minimal Debian machine: a copy of a debootstrap chroot of SUITE (bookworm,
# trixie, ...) made from the host's own Debian archive (scripts/debian-root.sh keeps the pristine
# one in the cache), and a check run there. Needs root. Leaves nothing behind.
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

source scripts/debian-root.sh
install_missing git

work=$(mktemp -d /var/tmp/velkotvar-check-"$suite".XXXXXX)
root=$work/root

# The check runs in namespaces of its own (in_debian_root): its mounts vanish with it, so the
# removal below never reaches through a mount into the host, and killing it ends every process
# inside, so nothing writes into the folder while it goes.
cleanup() {
  if [ -n "$DEBIAN_ROOT_PID" ]; then
    kill -KILL "$DEBIAN_ROOT_PID" 2>/dev/null || true
    wait "$DEBIAN_ROOT_PID" 2>/dev/null || true
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# A copy of the pristine minimal root of the suite, made once by debootstrap into the cache.
debian_base "$suite"
echo "== a fresh $suite, copied from $DEBIAN_BASE"
cp -a "$DEBIAN_BASE" "$root"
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
in_debian_root --fresh "$root" "$inside"
echo "== $suite: passed"
