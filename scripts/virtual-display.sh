# shellcheck shell=bash
# Sourced by every script that needs an X server of its own (the desktop tests under openbox set
# theirs up in tests/desktop/): runs the calling script again under `xvfb-run -a`, on a free display
# with an authority file of its own and the server ended when the script ends, unless this run
# already is that one. Needs xvfb and xauth.
#   on_virtual_display WIDTHxHEIGHTxDEPTH SCRIPT [ARGUMENT...]
# SCRIPT is the calling script as found from the current folder.
# Inside, x_server_pid prints the virtual server's process id (bench.sh counts its CPU time).

on_virtual_display() {
  local screen=$1 script=$2
  shift 2
  [ "${VELKOTVAR_VIRTUAL_SCREEN:-}" = "$screen" ] && [ -n "${DISPLAY:-}" ] && return 0
  VELKOTVAR_VIRTUAL_SCREEN=$screen exec xvfb-run -a -s "-screen 0 $screen" \
    "$(realpath "$script")" "$@"
}

# The server writes its process id into the display's lock file.
x_server_pid() {
  local lock=/tmp/.X${DISPLAY#:}-lock
  tr -d ' \n' <"$lock"
}
