#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exit code: the tests' verdict.
#   ./test.sh             plain RelWithDebInfo build in build/, then a short fuzz run of each
#                         libFuzzer target (clang, AddressSanitizer + UBSan) in build-fuzz/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
#   --no-fuzz             leaves the fuzz run out
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

build_dir=build
sanitize=false
fuzz=true
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON)
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=true; build_dir=build-sanitize; cmake_args+=(-DVELKOTVAR_SANITIZE=ON) ;;
    --no-fuzz) fuzz=false ;;
    *) echo "usage: $0 [--sanitize] [--no-fuzz]" >&2; exit 2 ;;
  esac
done
$sanitize && fuzz=false  # the plain run fuzzes; once is enough
[ "${CI:-}" = true ] && cmake_args+=(-DVELKOTVAR_WERROR=ON)

packages=("${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
$fuzz && packages+=("${FUZZ_PACKAGES[@]}")
install_missing "${packages[@]}"

# Any sanitizer finding, a leak at exit included, fails the test that makes it. Nothing is
# suppressed: Qt, fontconfig and the rest leave no leak behind here.
sanitizer_env() {
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
}

cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir"
export QT_QPA_PLATFORM=offscreen
if $sanitize; then sanitizer_env; fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

if $fuzz; then
  fuzz_targets=(str_to_int_fuzz read_parameters_fuzz)
  cmake -S . -B build-fuzz -G Ninja "${cmake_args[@]}" -DCMAKE_CXX_COMPILER=clang++ \
    -DVELKOTVAR_SANITIZE=ON -DVELKOTVAR_FUZZ=ON -DVELKOTVAR_BENCH=OFF >/dev/null
  cmake --build build-fuzz --target "${fuzz_targets[@]}"
  sanitizer_env
  ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "$(nproc)"
fi
