#!/usr/bin/env bash
# The cross build's emulator: runs a Windows program of the build (a test, or a test program
# listing its cases) under Wine, in the prefix and with the DLL folders that
# scripts/test-windows.sh exports (WINEPREFIX, WINEPATH). Windows line ends become Unix ones, so
# that CMake and ctest read the output as they read a Linux build's.
set -uo pipefail
: "${WINEPREFIX:?run the Windows tests through scripts/test-windows.sh}"
wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
