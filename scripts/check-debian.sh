#!/usr/bin/env bash
# Checks the committed HEAD on a fresh minimal Debian machine: makes a debootstrap chroot of
# SUITE (bookworm, trixie, ...) from the host's own Debian archive, clones the repository into it
# and runs scripts/fresh-machine-check.sh there. Needs root. Leaves nothing behind.
#   scripts/check-debian.sh SUITE
# VELKOTVAR_DEBIAN_MIRROR overrides the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

[ $# -eq 1 ] || { echo "usage: $0 SUITE" >&2; exit 2; }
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
# Mounts live in a private mount namespace and vanish with it, so this never reaches through
# a mount into the host.
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root

echo "== debootstrap $suite from $mirror"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 20 "$work/debootstrap.log"; exit 1; }
git clone -q --no-local . "$root/velkotvar"
cp /etc/resolv.conf "$root/etc/resolv.conf"

unshare --mount --propagation private -- bash -euo pipefail -c '
  root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/tmp"
  exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 /velkotvar/scripts/fresh-machine-check.sh
' check "$root"
echo "== $suite: passed"
