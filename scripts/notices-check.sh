#!/usr/bin/env bash
# Checks a bundle's licence notices: the zip's folder holds THIRD-PARTY-NOTICES.txt, its list of
# the source packages the bundle was built from is filled in, and it names every file the zip
# carries, so that a library added to a bundle without its notice fails the check.
#   notices-check.sh BUNDLE.ZIP
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BUNDLE.ZIP" >&2; exit 2; }
zip=$1
fail() { echo "notices-check: $(basename "$zip"): $*" >&2; exit 1; }

files=$(unzip -Z1 "$zip" | grep -v '/$' | cut -d/ -f2-)
grep -qx THIRD-PARTY-NOTICES.txt <<<"$files" || fail "no THIRD-PARTY-NOTICES.txt beside the program"
notices=$(unzip -p "$zip" "*/THIRD-PARTY-NOTICES.txt")
! grep -q '@BUILT_FROM@' <<<"$notices" || fail "the list of source packages is not filled in"
grep -qE '^  qt6-base [^ ]+$' <<<"$notices" || fail "the list of source packages lacks Qt's"
unnamed=()
while read -r file; do
  [ "$file" = THIRD-PARTY-NOTICES.txt ] && continue
  # A compressed twin (FILE.br, FILE.gz) is named with the file it holds.
  name=$(basename "$file")
  name=${name%.br}
  name=${name%.gz}
  grep -qF "$name" <<<"$notices" || unnamed+=("$file")
done <<<"$files"
[ ${#unnamed[@]} -eq 0 ] || fail "THIRD-PARTY-NOTICES.txt does not name ${unnamed[*]}"
echo "Notices: THIRD-PARTY-NOTICES.txt names all $(($(wc -l <<<"$files") - 1)) other files"
