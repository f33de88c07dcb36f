# Cross-compiling for the browser (WebAssembly) with Debian's emscripten. VELKOTVAR_WASM_PREFIXES
# lists the prefixes of the libraries cross-built for it (Qt, MPFR, ...; scripts/build-web.sh
# passes them); they are searched as roots beside emscripten's own, never the host's libraries.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${VELKOTVAR_WASM_PREFIXES})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELKOTVAR_WASM_PREFIXES)
