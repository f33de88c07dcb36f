#!/usr/bin/env bash
# The tree's own scripts held as CI holds them: shellcheck (warnings and worse, following what each
# script sources) over every shell script, pyflakes over every Python one.
#   scripts/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# What the builds and the packaging leave in the tree is not ours to lint.
skipped=(-path ./.git -o -path './build*' -o -path ./dist -o -path ./debian/.debhelper
  -o -path ./debian/velkotvar)
mapfile -t shells < <(find . \( "${skipped[@]}" \) -prune -o -type f \
  \( -name '*.sh' -o -path ./.ci/run \) -print | LC_ALL=C sort)
mapfile -t pythons < <(find . \( "${skipped[@]}" \) -prune -o -type f -name '*.py' -print |
  LC_ALL=C sort)
shellcheck -x -S warning "${shells[@]}"
pyflakes3 "${pythons[@]}"
echo "lint: ${#shells[@]} shell scripts and ${#pythons[@]} Python scripts are clean"
