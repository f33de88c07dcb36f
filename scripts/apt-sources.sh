# shellcheck shell=bash
# Sourced by scripts/third-party.sh and scripts/debian-root.sh: the one reader of the host's apt
# sources, in either of apt's formats (deb822 .sources, one-line .list). Only read, never changed.
#   apt_deb_sources   a line "URI SUITE COMPONENT..." for each binary archive and suite they name

apt_deb_sources() {
  local f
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
             for (b = 1; b <= ns; ++b) print u[a] " " s[b] " " comps }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk '$1 == "deb" { sub(/^deb +(\[[^]]*\] +)?/, ""); print }' "$f"
  done
}
