# Installs the program, its desktop entry and its icon (cmake --install).
include(GNUInstallDirs)

install(TARGETS quenderly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/quenderly.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/quenderly-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quenderly.png)
endforeach()
