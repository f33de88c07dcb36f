# shellcheck shell=bash
# Sourced by the checks of the cross builds: the outlines of a fixed set of polygons
# (tests/outline/OutlineDump.cpp), one file from each build, must be equal byte for byte.
# same_outlines THIS_BUILD.txt OTHER_BUILD.txt "THIS and OTHER"
same_outlines() {
  if cmp -s "$1" "$2"; then
    echo "Outlines: $(wc -l <"$2") identical on $3"
  else
    echo "Outlines differ between $3:" >&2
    diff "$1" "$2" | head -20 >&2
    exit 1
  fi
}
