# Installs the program with what a desktop and a packager expect around it (cmake
# --install); debian/ splits that into the packages quenderly and quenderly-highlight.
include(GNUInstallDirs)

install(TARGETS quenderly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quenderly-full RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quenderly)
if(QUENDERLY_HIGHLIGHT_HELPER)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/quenderly-highlight
            DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quenderly)
endif()
install(TARGETS quenderly-cups LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quenderly)
install(FILES ${CMAKE_SOURCE_DIR}/resources/quenderly.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/org.quenderly.Quenderly.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/quenderly-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quenderly.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/quenderly.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/completion/quenderly
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Debian ships man pages compressed, without a time stamp in the gzip header.
find_program(GZIP gzip)
if(GZIP)
    set(man_page ${CMAKE_BINARY_DIR}/quenderly.1.gz)
    add_custom_command(OUTPUT ${man_page}
                       COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/docs/quenderly.1 > ${man_page}
                       DEPENDS ${CMAKE_SOURCE_DIR}/docs/quenderly.1 VERBATIM)
    add_custom_target(man_page ALL DEPENDS ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    install(FILES ${CMAKE_SOURCE_DIR}/docs/quenderly.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
