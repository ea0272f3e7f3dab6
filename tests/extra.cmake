# Checks of what makes Morvane a desktop application: the installed tree with
# its menu entry, icons and metadata, and the Windows resource script.
add_test(NAME desktop_install
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/resources/desktop_install.sh
          ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
add_test(NAME windows_resources
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/resources/windows_resources.sh
          ${PROJECT_SOURCE_DIR}/resources/morvane.rc
          ${MORVANE_VERSION_TEXT} ${MORVANE_VERSION_NUMBERS})
add_test(NAME manual_page
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/resources/manual_page.sh
          $<TARGET_FILE:morvane> ${PROJECT_BINARY_DIR}/man/morvane.1.gz)
set_tests_properties(desktop_install windows_resources manual_page PROPERTIES TIMEOUT 120)
add_test(NAME debian_package
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/resources/debian_package.sh ${PROJECT_BINARY_DIR})
set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RUN_SERIAL ON)

# A text added to the sources without its translation, or a translation left
# for a text that is gone, fails here.
add_test(NAME translations_complete
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-translations $<TARGET_FILE:Qt6::lupdate>)
set_tests_properties(translations_complete PROPERTIES TIMEOUT 120)
foreach(test IN ITEMS desktop_install windows_resources manual_page debian_package
                      translations_complete)
  morvane_label_test(${test} resources)
endforeach()
