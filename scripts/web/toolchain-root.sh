# shellcheck shell=bash
# Sourced by scripts/build-web.sh and scripts/test-web.sh: the page is built with Debian 13's
# emscripten and Qt 6.8. A Debian 13 host, or a later one, builds it natively; any other builds
# it inside a Debian 13 root of the cache: a copy of the pristine one of scripts/debian-root.sh
# (which scripts/check-debian.sh trixie starts from too), the web build's packages installed into
# it by the build itself, as on a host.
#   web_side CMD...   CMD where the page is built: here, or inside that root (made once)

source "$(dirname "${BASH_SOURCE[0]}")/../debian-root.sh"

web_builds_here() {
  # Testing and unstable name no version.
  (. /etc/os-release && [ "$ID" = debian ] && [ "${VERSION_ID:-99}" -ge 13 ])
}

web_side() {
  if web_builds_here; then
    "$@"
    return
  fi
  debian_base trixie
  local root
  root=$(dirname "$DEBIAN_BASE")/web
  if [ ! -d "$root" ]; then
    (
      exec 8>"$root.lock"
      flock 8
      [ -d "$root" ] && exit 0
      rm -rf --one-file-system "$root".tmp
      cp -a "$DEBIAN_BASE" "$root.tmp"
      mv "$root.tmp" "$root"
    )
  fi
  in_debian_root "$root" "$@"
}
