# shellcheck shell=bash
# Sourced by scripts/check-debian.sh and the web build: minimal Debian roots made with debootstrap
# from the host's own Debian archive, and commands run inside one. Needs root.
#
#   debian_mirror                 the archive: VELKOTVAR_DEBIAN_MIRROR, else the first Debian
#                                 archive the host's apt sources name (not its security archive)
#   debian_base SUITE             DEBIAN_BASE becomes a pristine minbase root of SUITE, made once
#                                 into the cache (/var/cache/velkotvar/debian-SUITE-KEY/base, KEY
#                                 hashing the suite, the archive and how); never changed
#                                 after, so copies of it are fresh machines
#   in_debian_root [--fresh] ROOT CMD...
#                                 CMD inside ROOT, in namespaces of its own (its mounts vanish
#                                 with it, and killing DEBIAN_ROOT_PID ends every process inside),
#                                 with a clean environment (PATH, HOME, LANG, and CI where it is
#                                 set); the current folder and the cache are bound into ROOT at
#                                 the same paths, so that what CMD builds there is where the host
#                                 sees it, unless --fresh (CMD then starts in /)

# shellcheck source=scripts/apt-sources.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"

debian_mirror() {
  local mirror=${VELKOTVAR_DEBIAN_MIRROR:-}
  if [ -z "$mirror" ]; then
    mirror=$(apt_deb_sources | awk '$1 ~ /\/debian\/?$/ { print $1; exit }')
  fi
  echo "${mirror:-http://deb.debian.org/debian}"
}

# How a base is made; with the suite and the archive, what its key hashes.
DEBIAN_BOOTSTRAP="debootstrap --variant=minbase"

debian_cache_root() { echo "${VELKOTVAR_CACHE:-/var/cache/velkotvar}"; }

debian_base() {
  local suite=$1 mirror key dir
  mirror=$(debian_mirror)
  key=$(printf '%s\n' "$suite" "$mirror" "$DEBIAN_BOOTSTRAP" | sha256sum | cut -c1-16)
  dir=$(debian_cache_root)/debian-$suite-$key
  DEBIAN_BASE=$dir/base
  [ -d "$DEBIAN_BASE" ] && return 0
  mkdir -p "$dir"
  (
    exec 8>"$dir/.lock"
    flock 8
    [ -d "$DEBIAN_BASE" ] && exit 0
    rm -rf --one-file-system "$dir"/.base.*
    # The keyring too, which a host other than Debian (Ubuntu) lacks.
    install_missing debootstrap debian-archive-keyring
    echo "debian-root: debootstrap $suite from $mirror (once; cached in $dir)" >&2
    local tmp
    tmp=$(mktemp -d "$dir/.base.XXXXXX")
    if ! unshare --mount --propagation private --pid --fork --kill-child -- \
      $DEBIAN_BOOTSTRAP "$suite" "$tmp/root" "$mirror" >"$tmp.log" 2>&1; then
      tail -n 20 "$tmp.log" >&2
      rm -rf --one-file-system "$tmp" "$tmp.log"
      exit 1
    fi
    rm -f "$tmp.log"
    mv "$tmp/root" "$DEBIAN_BASE"
    rmdir "$tmp"
  )
}

DEBIAN_ROOT_PID=
in_debian_root() {
  local binds=1
  if [ "$1" = --fresh ]; then
    binds=
    shift
  fi
  local root=$1
  shift
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  local cache
  cache=$(debian_cache_root)
  mkdir -p "$cache"
  unshare --mount --propagation private --pid --fork --kill-child -- bash -euo pipefail -c '
    root=$1 binds=$2 here=$3 cache=$4
    shift 4
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    if [ -n "$binds" ]; then
      mkdir -p "$root$here" "$root$cache"
      mount --bind "$here" "$root$here"
      mount --bind "$cache" "$root$cache"
    else
      here=/
    fi
    exec chroot "$root" /usr/bin/env -i \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      ${binds:+${CI:+CI=$CI} VELKOTVAR_CACHE=$cache} bash -c "cd \"\$0\" && exec \"\$@\"" \
      "$here" "$@"
  ' in-debian-root "$root" "$binds" "$PWD" "$cache" "$@" &
  DEBIAN_ROOT_PID=$!
  local status=0
  wait "$DEBIAN_ROOT_PID" || status=$?
  DEBIAN_ROOT_PID=
  return "$status"
}
