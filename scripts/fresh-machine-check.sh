#!/usr/bin/env bash
# Runs inside a fresh machine (see check-debian.sh), as a new user would: ./run.sh without a
# display, then under a virtual one until the main window shows, then every test as CI runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
unset DISPLAY WAYLAND_DISPLAY
step() { echo "== $(deps_release): $*"; }
fail() { echo "FAILED on $(deps_release): $*" >&2; exit 1; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

step "./run.sh with no display"
hint="No display to open the window on: start it under a virtual one with: xvfb-run ./run.sh"
if ./run.sh >"$logs/run-no-display.log" 2>&1; then fail "run.sh went on without a display"; fi
if ! tail -n 1 "$logs/run-no-display.log" | grep -qxF "$hint"; then
  cat "$logs/run-no-display.log"
  fail "no display hint"
fi

step "nothing only the tests need came with ./run.sh"
for pkg in "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"; do
  case "$pkg" in xvfb | xauth) continue ;; esac  # run.sh brings these for its hint
  if dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    fail "run.sh installed $pkg"
  fi
done

step "xvfb-run ./run.sh shows the main window"
install_missing x11-utils  # xwininfo, to see the window as the X server does
# run.sh builds first, so the window may take minutes to come.
xvfb-run -a scripts/window-shows.sh 1800 "$logs/run-xvfb.log" ./run.sh ||
  fail "the main window did not show"

step "CI=true ./test.sh"
CI=true ./test.sh
