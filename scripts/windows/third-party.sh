# Sourced by scripts/build-windows.sh: cross-builds, once, the libraries that velkotvar.exe and its
# tests link against, from the Debian source packages of the versions this machine has.
#
# The cache: $VELKOTVAR_MINGW_CACHE (default /var/cache/velkotvar)/mingw-KEY/STEP, where KEY hashes
# the source versions, the cross compiler's version and RECIPE, and STEP is one library's install
# prefix. A step is built and staged in a hidden temporary folder beside it and renamed into place
# only when complete, so an interrupted or failed step leaves nothing that a later run would use:
# that run removes the leftovers and builds the step again. The machine's apt sources are never
# changed: the source packages come through a deb-src list and apt state of the cache's own.
#
# After windows_third_party, MINGW_PREFIXES holds the prefixes (separated by ';', for CMake).

# Bumped whenever a step's options change, so that no cache built another way is reused.
WINDOWS_RECIPE=2

say() { echo "build-windows: $*" >&2; }

# The source package and version that built this machine's package $1, as "source=version";
# once, where it is also installed for another architecture (arm64 for scripts/test-arm64.sh).
host_source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}\n' "$1" 2>/dev/null | head -n 1
}

# deb-src lines for the Debian archives (not the others) that the host's apt sources name, in
# either of apt's formats.
debian_source_lines() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      awk 'BEGIN { RS = ""; FS = "\n" }
           { uris = ""; suites = ""; comps = ""; types = ""
             for (i = 1; i <= NF; ++i) {
               if ($i ~ /^Types:/) types = substr($i, 7)
               if ($i ~ /^URIs:/) uris = substr($i, 6)
               if ($i ~ /^Suites:/) suites = substr($i, 8)
               if ($i ~ /^Components:/) comps = substr($i, 12) }
             if (types !~ /(^| )deb( |$)/) next
             nu = split(uris, u, " "); ns = split(suites, s, " ")
             for (a = 1; a <= nu; ++a)
               for (b = 1; b <= ns; ++b) print "deb-src " u[a] " " s[b] " " comps }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -e "$f" ] || continue
      awk '$1 == "deb" { sub(/^deb +(\[[^]]*\] +)?/, ""); print "deb-src " $0 }' "$f"
    done
  } | awk '$2 ~ /\/debian(-security)?\/?$/' | sort -u
}

# apt-get with the cache's own deb-src list and state; the host's configuration is only read.
cache_apt() {
  apt-get -o Dir::Etc::sourcelist="$APT_DIR/sources.list" -o Dir::Etc::sourceparts=- \
    -o Dir::State::Lists="$APT_DIR/lists" -o Dir::State::status=/var/lib/dpkg/status \
    -o Dir::Cache="$APT_DIR/cache" "$@"
}

# Fetches and unpacks source package $1 (name=version) into folder $2.
fetch_source() {
  local source_version=$1 dest=$2
  if [ ! -e "$APT_DIR/updated" ]; then
    mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
    debian_source_lines >"$APT_DIR/sources.list"
    if [ ! -s "$APT_DIR/sources.list" ]; then
      say "the host's apt sources name no Debian archive to fetch source packages from"
      exit 1
    fi
    if ! cache_apt -qq --error-on=any update >"$APT_DIR/update.log" 2>&1; then
      say "cannot fetch the source package lists of $(awk '{ print $2 }' "$APT_DIR/sources.list" |
        sort -u | paste -sd ' ') (no network?)"
      exit 1
    fi
    touch "$APT_DIR/updated"
  fi
  local download
  download=$(mktemp -d "$APT_DIR/download.XXXXXX")
  if ! (cd "$download" && cache_apt -qq source --download-only "$source_version") \
    >"$download.log" 2>&1; then
    rm -rf "$download"
    say "cannot fetch the source package $source_version from the Debian archive" \
      "(no network, or no such version)"
    exit 1
  fi
  rm -f "$download.log"
  dpkg-source --no-check -x "$download"/*.dsc "$dest" >/dev/null 2>&1 ||
    { say "cannot unpack the source package $source_version"; exit 1; }
  rm -rf "$download"
}

JOBS=$(nproc)
MINGW_HOST=x86_64-w64-mingw32

# Each step: build_NAME SOURCE_DIR WORK_DIR PREFIX STAGE installs its library for PREFIX, staged
# under STAGE (DESTDIR), and may use the prefixes of the steps before it.

build_libjpeg_turbo() {
  local src=$1 work=$2 prefix=$3 stage=$4
  # Static: no licence asks for a replaceable libjpeg, and the program then has one copy of it.
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
  cmake --build "$work" -j "$JOBS"
  DESTDIR=$stage cmake --install "$work"
}

# GMP and MPFR are LGPL: DLLs, so that a user can replace them.
build_gmp() {
  local src=$1 work=$2 prefix=$3 stage=$4
  # Debian's source leaves out the manual, and its build runs autoreconf to drop it from the
  # build; dropping the two mentions does the same without the autotools.
  sed -i 's| doc/Makefile||' "$src/configure"
  sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' "$src/Makefile.in"
  (cd "$work" && "$src/configure" --host=$MINGW_HOST --prefix="$prefix" \
    CC=$MINGW_HOST-gcc-posix --enable-shared --disable-static && make -j "$JOBS" &&
    make install DESTDIR="$stage")
}

build_mpfr() {
  local src=$1 work=$2 prefix=$3 stage=$4
  (cd "$work" && "$src/configure" --host=$MINGW_HOST --prefix="$prefix" \
    CC=$MINGW_HOST-gcc-posix --enable-shared --disable-static --with-gmp="$CACHE_DIR/gmp" &&
    make -j "$JOBS" && make install DESTDIR="$stage")
}

build_googletest() {
  local src=$1 work=$2 prefix=$3 stage=$4
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
    -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$work" -j "$JOBS"
  DESTDIR=$stage cmake --install "$work"
}

# Qt as DLLs (LGPL), with only what the program and its tests use: Core, Gui, Widgets and Test,
# the windows and offscreen platforms, and Qt's own copies of the libraries Gui needs. Its JPEG
# plugin, which the tests read the About picture with, uses the libjpeg-turbo built here. Host
# tools (moc, uic, rcc) are the host's Qt of the same version.
build_qtbase() {
  local src=$1 work=$2 prefix=$3 stage=$4
  local multiarch
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  local off=(network sql dbus xml concurrent printsupport opengl vulkan gif
             # Without OpenGL the windows plugin still asks for the dynamic GL loader.
             dynamicgl
             # The Direct2D platform plugin alone: Gui's Windows font engine is still needed.
             direct2d1_1
             # Debian's source leaves out the wintab headers this needs.
             tabletevent
             system_zlib system_png system_freetype system_harfbuzz system_pcre2
             system_doubleconversion system_libb2)
  local features=()
  local f
  for f in "${off[@]}"; do features+=("-DFEATURE_$f=OFF"); done
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DVELKOTVAR_MINGW_PREFIXES="$CACHE_DIR/libjpeg-turbo" \
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON \
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON "${features[@]}"
  cmake --build "$work" -j "$JOBS"
  DESTDIR=$stage cmake --install "$work"
}

# cache_step NAME BUILDER SOURCE GETTER ARGS...: unless the cache has NAME, runs GETTER ARGS... in
# a temporary folder to make the folder SOURCE there, and BUILDER on it.
cache_step() {
  local name=$1 builder=$2 src_rel=$3
  shift 3
  local dest=$CACHE_DIR/$name
  [ -d "$dest" ] && return 0
  local started=$SECONDS
  say "building $name (once; cached in $CACHE_DIR)"
  local tmp
  tmp=$(mktemp -d "$CACHE_DIR/.$name.XXXXXX")
  if ! (cd "$tmp" && "$@"); then
    rm -rf "$tmp"
    exit 1
  fi
  mkdir -p "$tmp/work" "$tmp/stage"
  # Its own shell, where any failing command stops the step (a condition would keep going).
  local status=0
  set +e
  (set -e; "$builder" "$tmp/$src_rel" "$tmp/work" "$dest" "$tmp/stage") >"$tmp/build.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    mkdir -p "$CACHE_DIR/failed"
    cp "$tmp/build.log" "$CACHE_DIR/failed/$name.log"
    rm -rf "$tmp"
    say "building $name failed; its log: $CACHE_DIR/failed/$name.log"
    exit 1
  fi
  mv "$tmp/stage$dest" "$dest"
  rm -rf "$tmp" "$CACHE_DIR/failed/$name.log"
  say "built $name in $((SECONDS - started)) s"
}

unpack_source() { fetch_source "$1" src; }
copy_tree() { cp -r "$1" src; }

windows_third_party() {
  local source_versions=() pkg
  for pkg in qt6-base-dev libjpeg62-turbo-dev libgmp-dev libmpfr-dev googletest; do
    local source_version
    source_version=$(host_source_of "$pkg")
    [ -n "$source_version" ] || { say "the host package $pkg is not installed"; exit 1; }
    source_versions+=("$source_version")
  done
  local compiler
  compiler="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
  compiler+=" $($MINGW_HOST-g++-posix -dumpfullversion)"
  local key
  key=$(printf '%s\n' "${source_versions[@]}" "$compiler" "recipe $WINDOWS_RECIPE" |
    sha256sum | cut -c1-16)
  local root=${VELKOTVAR_MINGW_CACHE:-/var/cache/velkotvar}
  CACHE_DIR=$root/mingw-$key
  APT_DIR=$CACHE_DIR/.apt
  mkdir -p "$CACHE_DIR"
  printf '%s\n' "${source_versions[@]}" "compiler $compiler" "recipe $WINDOWS_RECIPE" \
    >"$CACHE_DIR/versions.txt"

  # One build at a time; whatever an interrupted one left behind goes.
  exec 9>"$CACHE_DIR/.lock"
  flock 9
  rm -rf "$CACHE_DIR"/.[!.]*.?????? "$APT_DIR/updated" "$APT_DIR"/download.*

  cache_step libjpeg-turbo build_libjpeg_turbo src unpack_source "${source_versions[1]}"
  cache_step gmp build_gmp src unpack_source "${source_versions[2]}"
  cache_step mpfr build_mpfr src unpack_source "${source_versions[3]}"
  cache_step googletest build_googletest src copy_tree /usr/src/googletest
  cache_step qtbase build_qtbase src unpack_source "${source_versions[0]}"
  exec 9>&-

  local step
  MINGW_PREFIXES=
  for step in qtbase libjpeg-turbo gmp mpfr googletest; do
    MINGW_PREFIXES+="${MINGW_PREFIXES:+;}$CACHE_DIR/$step"
  done
}
