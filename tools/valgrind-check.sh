#!/usr/bin/env bash
# Runs the scripted session (tests/ui/ScriptedSession.cpp: start, a clamped and a bad input, draw,
# colour, pen, rotate, About, close) under valgrind's leak checker on Qt's offscreen platform,
# and reports the memory definitely lost with one of our own source files on its allocation
# stack. Exit code 1 when there is any, or when the session itself fails.
#   tools/valgrind-check.sh [BUILD_DIR]   a plain build (preset valgrind: no sanitizers); default
#                                        build-valgrind
# Takes about a minute; it is not part of test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_missing "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${VALGRIND_PACKAGES[@]}"

build_dir=${1:-build-valgrind}
# The valgrind preset, in the folder given: a build preset names its own folder, so the build
# names the folder instead.
cmake --preset valgrind -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target scripted_session
log="$build_dir/valgrind.log"

status=0
QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --show-leak-kinds=definite,possible \
  --num-callers=50 --fullpath-after= --log-file="$log" \
  "$build_dir/tests/ui/scripted_session" || status=$?

# Each loss record is a "definitely lost" line followed by its stack, up to an empty line.
root=$PWD
report=$(awk -v root="$root/" '
  /definitely lost in loss record/ { record = $0; ours = 0; inRecord = 1; next }
  inRecord && /^==[0-9]+== *$/ {
    if (ours) { print record; n++ }
    inRecord = 0; next
  }
  inRecord { if (index($0, root) > 0) ours = 1; record = record "\n" $0 }
  END { printf "%d\n", n + 0 > "/dev/stderr" }
' "$log" 2>"$log.count")
ours=$(cat "$log.count")

echo "valgrind log: $log"
grep -E "definitely lost:|indirectly lost:|possibly lost:|ERROR SUMMARY" "$log" | sed 's/^==[0-9]*== */  /'
if [ "$status" -ne 0 ]; then
  echo "The scripted session failed (exit code $status)." >&2
  exit 1
fi
if [ "$ours" -ne 0 ]; then
  echo "$report"
  echo "Definitely lost with our code on the stack: $ours loss record(s)." >&2
  exit 1
fi
echo "Definitely lost with our code on the stack: none."
