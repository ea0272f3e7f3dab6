# A Debian package of the installed tree: `cmake --build build --target package`
# writes morvane_<version>_<arch>.deb into the build folder.
# Included from the top-level list after the install rules.
if(WIN32)
  return()
endif()

# Debian asks every package for its copyright and a compressed changelog.
set(morvane_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/morvane)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${morvane_doc_dir})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
               ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
# -n keeps the time stamp out, so the same sources give the same package.
execute_process(COMMAND gzip -n -9 -f -k ${PROJECT_BINARY_DIR}/debian/changelog)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${morvane_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvane")
set(CPACK_PACKAGE_CONTACT "Morvane maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "put a caption on an avatar picture")
set(CPACK_PACKAGE_DESCRIPTION
  "Morvane is a one-window tool, in Simplified Chinese and English, that puts\n"
  "a line of text on an avatar picture: load a picture, type the caption,\n"
  "click where it shall stand, choose its font, colours and size, and save.\n"
  "'morvane compose' draws the same captions from a script.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/morvane")
# Libraries from the binary itself; the window's Chinese texts need a CJK font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
# libheif is loaded when a HEIC or AVIF file is first read, not linked, so
# the binary does not name it: the package does.
if(HEIF_FOUND)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libheif1 (>= ${HEIF_VERSION})")
endif()
# Qt's own dialogs and buttons speak Chinese only with Qt's catalogues;
# emoji in a caption are drawn in colour only with a colour emoji face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-color-emoji")

include(CPack)
