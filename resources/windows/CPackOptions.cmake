# Read by cpack for each generator: the setup is velkotvar-VERSION-windows-x64-setup.exe beside
# the portable velkotvar-VERSION-windows-x64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
