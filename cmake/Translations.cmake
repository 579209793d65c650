# Compiles translations/*.ts with lrelease into the resources of the whole program (:/i18n/*.qm).
# Qt's CMake functions come with the LinguistTools package; without it lrelease itself
# (qt6-l10n-tools) does the same job.
file(GLOB quenderly_ts_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
find_package(Qt6 QUIET COMPONENTS LinguistTools)
find_program(QUENDERLY_LRELEASE NAMES lrelease lrelease-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
set(quenderly_qm_files)
if(TARGET Qt6::lrelease)
    qt_add_lrelease(q_platform TS_FILES ${quenderly_ts_files} QM_FILES_OUTPUT_VARIABLE
                    quenderly_qm_files)
elseif(QUENDERLY_LRELEASE)
    foreach(ts ${quenderly_ts_files})
        get_filename_component(name ${ts} NAME_WE)
        set(qm ${CMAKE_BINARY_DIR}/${name}.qm)
        add_custom_command(OUTPUT ${qm} COMMAND ${QUENDERLY_LRELEASE} -silent ${ts} -qm ${qm}
                           DEPENDS ${ts} VERBATIM)
        list(APPEND quenderly_qm_files ${qm})
    endforeach()
elseif(quenderly_ts_files)
    message(WARNING "lrelease was not found (qt6-l10n-tools): the program is English only")
endif()
if(quenderly_qm_files)
    qt_add_resources(q_platform quenderly_translations PREFIX /i18n BASE ${CMAKE_BINARY_DIR}
                     FILES ${quenderly_qm_files})
endif()

# The same catalogue for the Qt-free code, which looks its words up through gettext: each
# .ts becomes a .po (lconvert) and that a .mo (msgfmt), laid out as gettext finds them,
# <folder>/<language>/LC_MESSAGES/quenderly.mo, under locale/ beside the programs in the
# build tree and in the system's locale folder when installed.
find_program(QUENDERLY_LCONVERT NAMES lconvert lconvert-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin)
find_program(QUENDERLY_MSGFMT NAMES msgfmt)
if(TARGET Qt6::lconvert)
    set(QUENDERLY_LCONVERT $<TARGET_FILE:Qt6::lconvert>)
endif()
set(quenderly_mo_files)
if(QUENDERLY_LCONVERT AND QUENDERLY_MSGFMT)
    include(GNUInstallDirs)
    foreach(ts ${quenderly_ts_files})
        get_filename_component(name ${ts} NAME_WE)
        string(REGEX REPLACE "^quenderly_" "" language ${name})
        set(po ${CMAKE_BINARY_DIR}/po/${language}.po)
        set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/quenderly.mo)
        add_custom_command(
            OUTPUT ${mo}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
                    ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
            COMMAND ${QUENDERLY_LCONVERT} -i ${ts} -o ${po}
            COMMAND ${QUENDERLY_MSGFMT} -o ${mo} ${po}
            DEPENDS ${ts} VERBATIM)
        list(APPEND quenderly_mo_files ${mo})
        install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
    endforeach()
elseif(quenderly_ts_files)
    message(WARNING "lconvert (qt6-l10n-tools) or msgfmt (gettext) was not found: the command "
                    "is English only")
endif()
add_custom_target(quenderly_catalogues ALL DEPENDS ${quenderly_mo_files})
