# Sourced by the screenshot tools: a virtual X server of their own, ended on exit together with
# every process a tool hands to end_on_exit.
#   start_virtual_display DISPLAY WIDTHxHEIGHTxDEPTH
to_end=()
end_on_exit() { to_end+=("$@"); }
trap '[ ${#to_end[@]} -eq 0 ] || kill "${to_end[@]}" 2>/dev/null || true' EXIT

start_virtual_display() {
  Xvfb "$1" -screen 0 "$2" >/dev/null 2>&1 &
  end_on_exit $!
  export DISPLAY=$1
  sleep 1
}
