# `cpack -G DEB` (run in a built tree) packs what `cmake --install --strip` installs under /usr
# into a Debian package, its dependencies found by dpkg-shlibdeps. The install step runs with
# DESTDIR, so the desktop file names /usr/bin/ide. A package needs a built tree: cpack builds
# nothing first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME oriel)
set(CPACK_PACKAGE_VENDOR Oriel)
set(CPACK_PACKAGE_CONTACT "Oriel developers <oriel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Oriel's collection of Delphi 1.0 experts with an IDE stand-in and converters")
set(CPACK_PACKAGE_DESCRIPTION
    "Twenty add-ins for a 1990s Pascal IDE, rebuilt for Linux: a C header to Pascal unit\n\
converter (tessel), a 16- to 32-bit resource converter (resconv), a form file converter\n\
(formconv), source generators, information windows, an installer and the IDE stand-in that\n\
hosts them (ide).")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
