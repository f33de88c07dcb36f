# cmake -DBUILD_DIR=... -DSTAGE=... -DSIZES=16;24;... -DRSVG_CONVERT=... -P InstalledIcons.cmake
# Installs the build into STAGE (as DESTDIR) and lists the icons that desktops find there: each
# hicolor NxN PNG must be N x N, every size in SIZES must be there, and the scalable one must
# render.
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed")
endif()
set(hicolor ${STAGE}/usr/share/icons/hicolor)

# A PNG's width and height stand in its first chunk, IHDR, right after the signature.
function(png_size path out)
  file(READ ${path} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 32 signature)
  if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452")
    message(SEND_ERROR "${path} is not a PNG")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${head}" 32 8 width)
  string(SUBSTRING "${head}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${out} "${width}x${height}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE icons RELATIVE ${hicolor} ${hicolor}/*)
set(found)
foreach(icon IN LISTS icons)
  if(icon STREQUAL "scalable/apps/velkotvar.svg")
    # Rendering parses it: a broken file fails here.
    set(rendered ${STAGE}/scalable-48.png)
    execute_process(
      COMMAND ${RSVG_CONVERT} --width 48 --height 48 --output ${rendered} ${hicolor}/${icon}
      RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
      message(SEND_ERROR "${icon} does not render: ${why}")
      continue()
    endif()
    png_size(${rendered} size)
    message(STATUS "${icon}: renders at ${size}")
    list(APPEND found scalable)
  elseif(icon MATCHES "^([0-9]+x[0-9]+)/apps/velkotvar\\.png$")
    set(folder ${CMAKE_MATCH_1})
    png_size(${hicolor}/${icon} size)
    message(STATUS "${icon}: ${size}")
    if(NOT size STREQUAL folder)
      message(SEND_ERROR "${icon} is ${size}")
    endif()
    list(APPEND found ${folder})
  else()
    message(SEND_ERROR "${icon}: not an icon desktops look for")
  endif()
endforeach()

set(expected scalable)
foreach(size IN LISTS SIZES)
  list(APPEND expected ${size}x${size})
endforeach()
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(SEND_ERROR "installed: ${found}; expected: ${expected}")
endif()
