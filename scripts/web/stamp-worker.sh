#!/usr/bin/env bash
# Writes FOLDER/service-worker.js, the page's worker for visits with no network, for the files
# FOLDER holds now: each one's SHA-256, and the build's name made of them all. scripts/build-web.sh
# runs it once the folder is complete; a folder changed afterwards must be stamped again.
#   scripts/web/stamp-worker.sh FOLDER
set -euo pipefail
folder=$1
template=$(dirname "$0")/../../resources/web/service-worker.js
# What a visit with no network needs; the notices are read online.
files=(index.html manifest.webmanifest qtloader.js velkotvar.js velkotvar.wasm tahoma.ttf
  velkotvar.png velkotvar-192.png velkotvar-512.png velkotvar-maskable-512.png)
table=$(cd "$folder" && for file in "${files[@]}"; do
  printf '  "%s": "%s",\n' "$file" "$(sha256sum "$file" | cut -d' ' -f1)"
done)
table="{
${table%,}
}"
build=$(sha256sum <<<"$table" | cut -c1-16)
# The table is JSON, so it is a JavaScript object as it stands.
text=$(<"$template")
text=${text//@FILES@/$table}
printf '%s\n' "${text//@BUILD@/$build}" >"$folder/service-worker.js"
echo "service-worker.js: build $build"
