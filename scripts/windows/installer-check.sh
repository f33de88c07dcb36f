#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a prefix of its own: a silent install puts exactly
# the portable zip's files (and the uninstaller) in Program Files, the program and its licence
# notices among them, a Start-menu shortcut with the program's description and an entry in
# "Apps"; the installed program shows its main window; a silent uninstall leaves none of it
# behind.
#   installer-check.sh SETUP.EXE PORTABLE.ZIP
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 SETUP.EXE PORTABLE.ZIP" >&2; exit 2; }
setup=$(realpath "$1")
zip=$(realpath "$2")
source "$(dirname "$0")/../virtual-display.sh"
on_virtual_display 1280x1024x24 "$0" "$setup" "$zip"
cd "$(dirname "$0")/../.."
source scripts/windows/wine.sh

work=$(mktemp -d /var/tmp/velkotvar-installer.XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
new_wine_prefix "$work/prefix"
installed="$WINEPREFIX/drive_c/Program Files/Velkotvar"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velkotvar.lnk"
apps='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velkotvar'
fail() { echo "installer-check: $*" >&2; exit 1; }

wine "$setup" /S
wineserver -w

{ unzip -Z1 "$zip" | grep -v '/$' | cut -d/ -f2-; echo uninstall.exe; } | sort >"$work/expected"
(cd "$installed" && find . -type f | cut -c3- | sort) >"$work/installed"
diff "$work/expected" "$work/installed" >&2 || fail "the installed files are not the zip's"
for file in velkotvar.exe THIRD-PARTY-NOTICES.txt uninstall.exe; do
  grep -qx "$file" "$work/installed" || fail "$file is not installed"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
link_texts=$(strings -e l "$shortcut")
grep -q "Draw a regular polygon and turn it" <<<"$link_texts" ||
  fail "the shortcut lacks the program's description"
grep -q 'C:\\Program Files\\Velkotvar$' <<<"$link_texts" ||
  fail "the shortcut does not start the program in its folder"
entry=$(wine reg query "$apps" 2>/dev/null) || fail "no entry in Apps"
grep -q 'DisplayName.*Velkotvar' <<<"$entry" || fail "the Apps entry has no name"
grep -q 'UninstallString.*uninstall.exe' <<<"$entry" ||
  fail "the Apps entry has no uninstaller"
echo "Installed: $(wc -l <"$work/installed") files, the shortcut and the Apps entry"

scripts/window-shows.sh 60 "$work/program.log" wine "$installed/velkotvar.exe" ||
  fail "the installed program showed no main window"
wineserver -k
wineserver -w
echo "The installed program showed its main window"

# The uninstaller runs from a copy in the temporary folder; the server waits for it.
wine "$installed/uninstall.exe" /S
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | head -5 | paste -sd ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left behind"
! wine reg query "$apps" >/dev/null 2>&1 || fail "the Apps entry is left behind"
! wine reg query 'HKLM\Software\Velkotvar' >/dev/null 2>&1 ||
  fail "the install folder's key is left behind"
echo "Uninstalled: no file, shortcut or registry key left"
