# Installing and packaging. `cmake --install` puts in the program, its
# desktop entry, its manual page, the README, the NEWS and the licence. The
# Debian package holds the program, the desktop entry and the same documents
# in Debian's own form: the manual page and the documents compressed, the
# licence as a machine-readable copyright file, and a Debian changelog.

include(GNUInstallDirs)

# The manual page's title line carries the project's version, whatever the
# checked-in page says.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/docs/vexlin.1 ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian)
file(READ ${PROJECT_SOURCE_DIR}/docs/vexlin.1 manualPage)
string(REGEX REPLACE "(\n\\.TH [^\n\"]*)\"vexlin [^\"]*\"" "\\1\"vexlin ${PROJECT_VERSION}\""
  manualPage "${manualPage}")
file(CONFIGURE OUTPUT vexlin.1 CONTENT "${manualPage}" @ONLY)

install(TARGETS vexlin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(FILES packaging/vexlin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT program)
install(FILES ${PROJECT_BINARY_DIR}/vexlin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT manual)
install(FILES LICENSE README.md NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT manual)

find_program(GZIP gzip)
if(NOT UNIX OR NOT GZIP)
  return()
endif()

# The changelog's newest entry must be this version's, or the package
# would carry a version that its changelog does not know.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian newestEntry LIMIT_COUNT 1)
set(packageVersion ${PROJECT_VERSION}-1)
if(NOT newestEntry MATCHES "^vexlin \\(${packageVersion}\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian begins with\n  ${newestEntry}\n"
    "but the package is vexlin ${packageVersion}: add an entry for it.")
endif()

# gzip -9n, as Debian asks: the highest compression, and no name or time
# in the header, so that the same sources give the same package.
# The README and the NEWS are compressed as Debian does every changelog, NEWS
# and document over 4 kB.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS)
set(debianFiles ${PROJECT_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${debianFiles})
foreach(source ${PROJECT_BINARY_DIR}/vexlin.1 ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
               ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND ${GZIP} -9n -c ${source} OUTPUT_FILE ${debianFiles}/${name}.gz
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${debianFiles}/vexlin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${debianFiles}/changelog.Debian.gz ${debianFiles}/README.md.gz
              ${debianFiles}/NEWS.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT debian EXCLUDE_FROM_ALL)
# Stripped as dh_strip does: the symbols, and the sections that only name
# the compiler, which lintian counts as unneeded.
find_program(VEXLIN_STRIP NAMES ${CMAKE_STRIP} strip)
install(CODE "execute_process(COMMAND \"${VEXLIN_STRIP}\" --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vexlin\"
    COMMAND_ERROR_IS_FATAL ANY)"
  COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexlin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "vexlin works out two-lens laser beam expanders (up-collimators) in the\n"
  "thin-lens approximation: the lens separation needed for each back focal\n"
  "length of a range, and the beam diameter at the output lens and at any\n"
  "distance from the input aperture. It runs on an 80x25 text screen,\n"
  "remembers every value typed and offers it again, and can be driven from\n"
  "a script through a pipe.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL program debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Whoever builds the package for others names themselves here.
set(VEXLIN_MAINTAINER "the vexlin authors <vexlin@example.org>" CACHE STRING
  "Maintainer field of the Debian package: name <address>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VEXLIN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A cross build names the dependencies that dpkg-shlibdeps found for it
# (scripts/build-package); a native one has dpkg-shlibdeps find them here.
set(VEXLIN_PACKAGE_DEPENDS "" CACHE STRING
  "Depends field of the Debian package; empty: found by dpkg-shlibdeps")
if(VEXLIN_PACKAGE_DEPENDS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${VEXLIN_PACKAGE_DEPENDS}")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
