# The Debian package of the program, made by `cpack -G DEB` in the build
# folder: one package "saldora" with the program, the support library with
# its header and pkg-config file, the man pages and the desktop entry. Its
# dependencies are computed from the binaries by dpkg-shlibdeps.
set(SALDORA_PACKAGE_MAINTAINER "Saldora developers <saldora@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME saldora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${SALDORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home bookkeeping in a terminal, in Finnish")
set(CPACK_PACKAGE_DESCRIPTION [[
Saldora keeps one calendar year of a household's money in a ledger file
(.SDO): dated transactions with a description and an amount, each booked on
one of at most 30 income or expense accounts. It enters, browses, deletes
and restores transactions and shows monthly and per-account reports with
bar charts, by keyboard and mouse, in any terminal that terminfo knows. Its
texts are in Finnish.

The package also holds the support library libsdrlib11 of dates, texts,
numbers, window placement and message boxes, with its C header and
pkg-config file, and an example ledger.]])
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printed pages read their font from its file, which no library names;
# the print system is the user's own choice.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, printer-driver-cups-pdf")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${SALDORA_PRIVATE_LIBDIR}")
# The shlibs file, so that programs packaged against libsdrlib11.so.1
# depend on this package. Written here, as it names the public library only:
# the platform library is private. CPack adds the ldconfig calls that a
# library in /usr/lib needs.
configure_file("${CMAKE_CURRENT_LIST_DIR}/shlibs.in" "${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs" @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_BINARY_DIR}/debian/shlibs")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_SOURCE_GENERATOR "")

include(CPack)
