#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

install_missing "${PROGRAM_PACKAGES[@]}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  install_missing xvfb xauth
  echo "No display to open the window on: start it under a virtual one with: xvfb-run ./run.sh" >&2
  exit 1
fi
# The program alone, in build-program/, without any test tool.
cmake --preset program >/dev/null
cmake --build --preset program
exec build-program/ui/velkotvar
