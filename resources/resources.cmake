# Installs Morvane as a desktop application (program, menu entry, icons,
# software-centre metadata) and, on Windows, links its icon and version block.
# Included from the top-level list once the morvane target exists.
include(GNUInstallDirs)

set(morvane_app_id org.example.Morvane)

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
  # The MIME types the entry and the metadata announce come from the
  # program's table of formats, written in at build time.
  add_executable(morvane_formatlist ${CMAKE_CURRENT_LIST_DIR}/formatlist.cpp)
  target_link_libraries(morvane_formatlist PRIVATE morvane_core)
  set(morvane_listed_files)
  foreach(file IN ITEMS ${morvane_app_id}.desktop ${morvane_app_id}.metainfo.xml)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
      COMMAND morvane_formatlist ${CMAKE_CURRENT_LIST_DIR}/${file}.in ${CMAKE_BINARY_DIR}/${file}
      DEPENDS morvane_formatlist ${CMAKE_CURRENT_LIST_DIR}/${file}.in
      COMMENT "Writing ${file} with the formats the program reads")
    list(APPEND morvane_listed_files ${CMAKE_BINARY_DIR}/${file})
  endforeach()
  add_custom_target(morvane_desktop_files ALL DEPENDS ${morvane_listed_files})
  install(FILES ${CMAKE_BINARY_DIR}/${morvane_app_id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_BINARY_DIR}/${morvane_app_id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # The menu and the software centre look the icon up by the desktop
  # entry's Icon= name, one file per size folder of the hicolor theme.
  foreach(size IN ITEMS 16 32 48 256)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${morvane_app_id}.png)
  endforeach()
endif()

if(WIN32)
  enable_language(RC)
  target_sources(morvane PRIVATE ${CMAKE_CURRENT_LIST_DIR}/morvane.rc)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/morvane.rc PROPERTIES
    COMPILE_DEFINITIONS
    "MORVANE_VERSION=${MORVANE_VERSION_TEXT};MORVANE_VERSION_NUMBERS=${MORVANE_VERSION_NUMBERS}")
endif()
