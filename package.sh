#!/usr/bin/env bash
# Installs what is missing and builds the Debian package dist/velkotvar_VERSION_ARCH.deb with
# dpkg-buildpackage and debhelper (debian/), then checks it: lintian errors fail the build, and
# the desktop entry and AppStream metadata it installs must validate.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

install_missing "${PROGRAM_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

version=$(project_version)
packaged=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$packaged" ]; then
  echo "package.sh: CMakeLists.txt says $version but debian/changelog $packaged;" \
    "add a changelog entry: dch -v $version" >&2
  exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb=velkotvar_${version}_${arch}.deb

# dpkg-buildpackage writes its results beside the source folder, so it builds a copy of the
# work tree (uncommitted changes included, build folders left out) in a folder of its own.
work=$(mktemp -d /var/tmp/velkotvar-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
src=$work/velkotvar-$version
mkdir "$src"
tar -cf - --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./.cache . |
  tar -xf - -C "$src"
(cd "$src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; echo "package.sh: dpkg-buildpackage failed" >&2; exit 1; }
echo "== the tests dh_auto_test ran"
grep -E "tests passed|Desktop test suites left out" "$work/build.log" || echo "none (nocheck)"

echo "== lintian"
lintian_args=(--fail-on error --tag-display-limit 0)
[ "$(id -u)" -ne 0 ] || lintian_args+=(--allow-root)  # as the apt-get above needs
lintian "${lintian_args[@]}" "$work/velkotvar_${version}_${arch}.changes"

echo "== metadata as installed"
dpkg-deb -x "$work/$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/velkotvar.desktop"
appstreamcli validate --no-net "$work"/unpacked/usr/share/metainfo/*.metainfo.xml

mkdir -p dist
cp "$work/$deb" dist/
echo "== dist/$deb"
dpkg-deb -f "dist/$deb" Package Version Architecture Depends
