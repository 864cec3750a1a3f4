# What `cmake --install build --prefix PREFIX` puts where. The programs find nothing in the build
# tree: none carries a run path, and the IDE finds the library through DELPHI.INI.
#   bin/                       tessel, resconv, formconv, ide
#   lib/oriel/                 ORIEL.DLL and its help file ORIEL.HLP beside it
#   libexec/oriel/             the installer, with the disk's files when the disk was built
#   share/man/man1/            the manual pages (the installer's as oriel-install.1)
#   share/bash-completion/     the completions of the programs on the path (written by the
#                              build from their option tables)
#   share/applications/        the IDE's desktop file
#   share/icons/hicolor/       its icon (scalable/apps/oriel-ide.svg)
# With --strip (and in the Debian package, cpack -G DEB) the programs and the library lose their
# debug information, the installer's copy too.
# The installer stays off the path and keeps its completion and page name off the system's:
# a program named install on the path would stand in for the system's own install(1).
include(GNUInstallDirs)
set(ORIEL_INSTALL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/oriel)
set(ORIEL_INSTALL_INSTALLER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/oriel)

# The installed IDE finds the installed library from its own directory when DELPHI.INI names none.
file(RELATIVE_PATH ORIEL_LIBRARY_FROM_IDE ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_LIBDIR}/oriel/ORIEL.DLL)
set_source_files_properties(${PROJECT_SOURCE_DIR}/ide/installed_library.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/ide
    PROPERTIES COMPILE_DEFINITIONS ORIEL_INSTALLED_LIBRARY_FROM_IDE="${ORIEL_LIBRARY_FROM_IDE}")

install(TARGETS tessel resconv formconv ide RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ORIEL LIBRARY DESTINATION ${ORIEL_INSTALL_LIBRARY_DIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/ORIEL.HLP DESTINATION ${ORIEL_INSTALL_LIBRARY_DIR})

install(PROGRAMS ${CMAKE_BINARY_DIR}/bin/install DESTINATION ${ORIEL_INSTALL_INSTALLER_DIR})
# The installer is installed as a copy under its disk name, not as a target, so --strip does not
# reach it of itself.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        set(installer \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORIEL_INSTALL_INSTALLER_DIR}/install\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${installer}\" RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
            message(FATAL_ERROR \"cannot strip \${installer}\")
        endif()
    endif()
")
foreach(disk_file ORIEL.DL_ ORIEL.HL_ ORIEL.SUM)
    install(FILES ${CMAKE_BINARY_DIR}/disk/${disk_file} DESTINATION ${ORIEL_INSTALL_INSTALLER_DIR}
        OPTIONAL)
endforeach()

foreach(program tessel resconv formconv ide)
    install(FILES ${CMAKE_BINARY_DIR}/completions/${program}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
    install(FILES ${PROJECT_SOURCE_DIR}/docs/man/${program}.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/install.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    RENAME oriel-install.1)
install(FILES ${PROJECT_SOURCE_DIR}/ide/oriel-ide.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The desktop file names the IDE by its installed path, which is known only when installing
# (cmake --install --prefix chooses it then).
install(CODE "
    set(ORIEL_IDE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ide\")
    configure_file(\"${PROJECT_SOURCE_DIR}/ide/oriel-ide.desktop.in\"
        \"${CMAKE_BINARY_DIR}/oriel-ide.desktop\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
        TYPE FILE FILES \"${CMAKE_BINARY_DIR}/oriel-ide.desktop\")
")
