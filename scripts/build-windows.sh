#!/usr/bin/env bash
# Cross-builds Velkotvar for 64-bit Windows (as root, on Debian 12 or 13) and packs it under dist/:
#   velkotvar-VERSION-windows-x64.zip        velkotvar.exe with the DLLs it needs beside it, and
#                                            THIRD-PARTY-NOTICES.txt (the licences of them all)
#   velkotvar-VERSION-windows-x64-setup.exe  an installer (NSIS) of the same files
# Qt, libjpeg-turbo, GMP, MPFR and GoogleTest are cross-built once from Debian's source packages
# into a cache outside the checkout (scripts/windows/third-party.sh); build-windows/ holds the
# program's build (preset windows), its tests included, which scripts/test-windows.sh runs under
# Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

source scripts/deps.sh
require_debian_root build-windows "(Debian 12 or 13) to install the MinGW-w64 cross compiler," \
  "Wine and NSIS and to fetch Debian's source packages"
source scripts/windows/third-party.sh
# The cross compiler, the host's Qt tools and libraries of the versions cross-built (their source
# versions make the cache key), the tools that build them, and what packs and runs the result.
install_missing "${WINDOWS_PACKAGES[@]}"

TOOLCHAIN=$repo/cmake/x86_64-w64-mingw32.cmake
QT_TOOLCHAIN=$repo/cmake/x86_64-w64-mingw32-clang.cmake
windows_third_party

version=$(project_version)
# The preset has all but what depends on this machine: where the libraries were cross-built, and
# where the host's Qt keeps its CMake files (moc, uic and rcc come from there).
cmake --preset windows "${CI_CMAKE_ARGS[@]}" -DVELKOTVAR_MINGW_PREFIXES="$MINGW_PREFIXES" \
  -DQT_HOST_PATH_CMAKE_DIR="$HOST_QT_CMAKE_DIR" >/dev/null
cmake --build --preset windows
# Where the programs of the build find their DLLs, for scripts/test-windows.sh.
runtime_dir=$(dirname "$($MINGW_HOST-g++-posix -print-file-name=libstdc++-6.dll)")
dll_dirs=("$CACHE_DIR/qtbase/bin" "$CACHE_DIR/gmp/bin" "$CACHE_DIR/mpfr/bin" "$runtime_dir"
          "/usr/$MINGW_HOST/lib")
printf '%s\n' "${dll_dirs[@]}" >build-windows/dll-dirs

# The portable folder, zipped, and the installer of the same files.
source scripts/windows/package.sh
name=velkotvar-$version-windows-x64
folder=build-windows/dist/$name
portable_folder build-windows/ui/velkotvar.exe "$folder"
# The compiler's runtime DLLs and winpthreads come from the host's packages, and the setup's own
# code from NSIS.
notices_file "$folder/THIRD-PARTY-NOTICES.txt" gcc-mingw-w64-x86-64-posix-runtime \
  mingw-w64-x86-64-dev nsis
rm -f "dist/$name.zip"
(cd "$(dirname "$folder")" && zip -qr -X "$repo/dist/$name.zip" "$name")
installer "$folder" "$version" "dist/$name-setup.exe"

ls -l "dist/$name.zip" "dist/$name-setup.exe" "$folder/velkotvar.exe" |
  awk '{ printf "%10d  %s\n", $5, $NF }'
