# A Debian package of what `cmake --install` puts in place: `cpack -G DEB`
# in the build folder. Its dependencies are computed from the programs'
# libraries by dpkg-shlibdeps (Debian: dpkg-dev).
set(CPACK_PACKAGE_NAME tavoviewer)
set(CPACK_PACKAGE_VENDOR "${TAVO_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${TAVO_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for interrupt list files")
set(CPACK_PACKAGE_DESCRIPTION "TAVO Viewer shows the interrupt list, large plain-text reference
files about the PC platform: interrupt calls, I/O ports, memory, CMOS and
processor errata. Narrow a list to a category, pick a topic and read it
formatted, follow its cross references, search every topic of a list or a
folder of lists. The command-line tool tavolist works on the same files.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt plug-ins the viewer loads at run time, and libarchive, which both
# programs load when they first read an archive, are not seen by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libarchive13")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
