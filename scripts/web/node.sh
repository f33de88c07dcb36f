#!/bin/sh
# Node as the web build's emulator (CMake's try_run, the tests): emscripten 3.1.6's JavaScript
# takes fetch() whenever it exists, and Node 18 and later has one that cannot read local files.
exec node --no-experimental-fetch "$@"
