# Sourced by scripts/build-windows.sh, after scripts/windows/third-party.sh: the portable folder
# and the installer.

# portable_folder PROGRAM FOLDER: the program in FOLDER (made anew), laid out as Qt's own
# deployment lays it: the DLLs that it and its plugins import beside it, the plugins in folders
# named by their kind. Windows' own DLLs are left out: those Wine has a copy of, and the API sets
# (api-ms-win-*), which Windows resolves itself. Any other DLL that is not built here stops the
# build.
portable_folder() {
  local program=$1 folder=$2
  local qt=$CACHE_DIR/qtbase
  local windows_dlls
  windows_dlls=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/wine/x86_64-windows
  local dll_dirs
  mapfile -t dll_dirs <build-windows/dll-dirs
  rm -rf "$folder"
  mkdir -p "$folder/platforms" "$folder/styles" dist
  cp "$program" "$folder/"
  cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
  cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
  local pending=("$folder/velkotvar.exe" "$folder"/platforms/*.dll "$folder"/styles/*.dll)
  local file dll dir found
  while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $($MINGW_HOST-objdump -p "$file" | awk '/DLL Name:/ { print $3 }'); do
      [ -e "$folder/$dll" ] && continue
      found=
      for dir in "${dll_dirs[@]}"; do
        if [ -e "$dir/$dll" ]; then found=$dir/$dll; break; fi
      done
      if [ -n "$found" ]; then
        cp "$found" "$folder/"
        pending+=("$folder/$dll")
      elif [[ ! "${dll,,}" =~ ^(api|ext)-ms-win- ]] && [ ! -e "$windows_dlls/${dll,,}" ]; then
        say "$file needs $dll, which is neither built here nor part of Windows"
        exit 1
      fi
    done
  done
  $MINGW_HOST-strip --strip-unneeded "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll
}

# installer FOLDER VERSION SETUP.EXE: an NSIS installer of FOLDER's files; its uninstaller deletes
# exactly those (resources/windows/installer.nsi).
installer() {
  local folder=$1 version=$2 out=$3
  local files=build-windows/installer-files.nsh unfiles=build-windows/installer-unfiles.nsh
  local dirs dir win file
  : >"$files"
  : >"$unfiles"
  dirs=$(cd "$folder" && find . -type d | sort)
  for dir in $dirs; do
    win=${dir#.}
    win=${win//\//\\}
    echo "SetOutPath \"\$INSTDIR$win\"" >>"$files"
    for file in $(cd "$folder/$dir" && find . -maxdepth 1 -type f | sort); do
      echo "File \"$PWD/$folder/$dir/${file#./}\"" >>"$files"
      echo "Delete \"\$INSTDIR$win\\${file#./}\"" >>"$unfiles"
    done
  done
  for dir in $(sort -r <<<"$dirs"); do
    [ "$dir" = . ] && continue
    win=${dir#.}
    echo "RMDir \"\$INSTDIR${win//\//\\}\"" >>"$unfiles"
  done
  makensis -V2 -DVERSION="$version" -DOUT_FILE="$PWD/$out" -DFILES="$PWD/$files" \
    -DUNFILES="$PWD/$unfiles" -DICON="$PWD/build-windows/resources/velkotvar.ico" \
    -DSIZE_KB="$(du -sk "$folder" | cut -f1)" resources/windows/installer.nsi
}
