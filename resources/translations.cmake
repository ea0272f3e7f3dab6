# The program's texts are written in Chinese; each other language has a
# catalogue here, compiled at build time, built into the core library (so
# every program and test finds it) and installed beside the program.
# `cmake --build build --target update_translations` brings the catalogues
# up to date with the sources; the translations_complete test fails while
# one has an unfinished or vanished entry.
# Included from the top-level list once the libraries exist.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(morvane_translation_files
  ${CMAKE_CURRENT_LIST_DIR}/translations/morvane_en.ts)
# No line numbers in the catalogues: they would change with every edit of a
# source and make merges of the catalogue conflict for nothing.
set(morvane_lupdate_options
  -locations none -source-language zh_CN)

file(GLOB_RECURSE morvane_translated_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h
  ${PROJECT_SOURCE_DIR}/caption/*.cpp ${PROJECT_SOURCE_DIR}/caption/*.h
  ${PROJECT_SOURCE_DIR}/compose/*.cpp ${PROJECT_SOURCE_DIR}/compose/*.h
  ${PROJECT_SOURCE_DIR}/language/*.cpp ${PROJECT_SOURCE_DIR}/language/*.h
  ${PROJECT_SOURCE_DIR}/picture/*.cpp ${PROJECT_SOURCE_DIR}/picture/*.h)

qt_add_lupdate(morvane_core
  TS_FILES ${morvane_translation_files}
  SOURCES ${morvane_translated_sources}
  OPTIONS ${morvane_lupdate_options})

set_source_files_properties(${morvane_translation_files} PROPERTIES
  OUTPUT_LOCATION ${PROJECT_BINARY_DIR}/translations)
qt_add_lrelease(morvane_core
  TS_FILES ${morvane_translation_files}
  QM_FILES_OUTPUT_VARIABLE morvane_catalogues)
qt_add_resources(morvane_core "translations" PREFIX "/i18n"
  BASE ${PROJECT_BINARY_DIR}/translations
  FILES ${morvane_catalogues})

install(FILES ${morvane_catalogues}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/morvane/translations)
