# The manual page morvane.1, made at build time from the program's own
# English --help and compose --help (resources/make-manpage.sh) and installed
# compressed, as Debian asks. Its date is the release's, from the changelog.
# Included from the top-level list once the morvane target exists.
if(WIN32 OR CMAKE_CROSSCOMPILING)
  return()
endif()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in morvane_release_line
     REGEX "^ -- ")
string(REGEX REPLACE ".*, ([0-9]+) ([A-Z][a-z]+) ([0-9]+) .*" "\\1 \\2 \\3"
       morvane_release_date "${morvane_release_line}")

set(morvane_manpage ${PROJECT_BINARY_DIR}/man/morvane.1)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
add_custom_command(
  OUTPUT ${morvane_manpage}.gz
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/make-manpage.sh $<TARGET_FILE:morvane>
          "${morvane_release_date}" "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" ${morvane_manpage}
  COMMAND gzip -n -9 -f -k ${morvane_manpage}
  DEPENDS morvane ${CMAKE_CURRENT_LIST_DIR}/make-manpage.sh
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Writing the manual page morvane.1"
  VERBATIM)
add_custom_target(manpage ALL DEPENDS ${morvane_manpage}.gz)
install(FILES ${morvane_manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
