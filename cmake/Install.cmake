# Installs the program with what a desktop and a packager expect around it (cmake
# --install), and describes the Debian package CPack builds from that (cpack -G DEB).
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
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenderly
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenderly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quenderly developers")
set(CPACK_PACKAGE_CONTACT "The Quenderly developers <quenderly@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print plain-text files as sheets of virtual pages")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenderly lays plain-text files out as a grid of small virtual pages on each sheet,\
 with headers and footers, row numbers and wrapped lines. It has a window with a preview\
 and prints from scripts on a CUPS queue or into a PDF file without a display.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quenderly.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: the faces "Courier New" and "Arial" resolve to, and
# the fallback faces for CJK text and symbols, and faces of the scripts Liberation lacks
# (Arabic, Devanagari, Thai and more).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-wqy-microhei, fonts-symbola, fonts-noto-core, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
