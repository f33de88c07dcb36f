# shellcheck shell=bash
# Sourced by the Windows checks: Wine as they use it.

# No offers to install Wine's .NET and browser, no Linux menu entries for Windows shortcuts.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# A Unix path as Windows programs under Wine see it (Wine maps / to drive Z:).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Folders, one a line, as a Windows search path.
windows_path_list() {
  local dir list=
  while IFS= read -r dir; do list+="${list:+;}$(windows_path "$dir")"; done <<<"$1"
  printf '%s' "$list"
}

# new_wine_prefix DIR [NAME=VALUE...]: a new Wine prefix in DIR (made anew), its fonts those of
# a Windows machine for this program (Wine's Tahoma-metric face), and each NAME=VALUE in its
# user environment, where Windows programs read it: Wine hides the QT_ variables of the Unix
# environment from them, so that a Linux desktop's settings do not reach a Windows Qt.
# WINEPREFIX names it afterwards.
new_wine_prefix() {
  export WINEPREFIX=$1
  shift
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # Wine has the face but does not load it from its own folder; Windows keeps it in Fonts.
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  local setting
  for setting in "$@"; do
    wine reg add 'HKCU\Environment' /v "${setting%%=*}" /d "${setting#*=}" /f >/dev/null 2>&1
  done
  wineserver -w
}
