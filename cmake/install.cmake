# What `make install` and `make deb` put on a machine: the program, its manual
# page, and under share/doc/boardatlas/ the JSON schema (json.md) and the DOT graph (dot.md), the
# changelog and the copyright file. Included from the top-level
# CMakeLists.txt once the program's target exists.

include(GNUInstallDirs)

set(BOARDATLAS_MAINTAINER "boardatlas developers <boardatlas@users.noreply.github.com>")
set(BOARDATLAS_DOC_OUT ${CMAKE_BINARY_DIR}/generated/doc)
file(MAKE_DIRECTORY ${BOARDATLAS_DOC_OUT})

# The manual page with the project's version on its title line.
file(READ ${CMAKE_SOURCE_DIR}/docs/boardatlas.1 BOARDATLAS_MAN_TEXT)
string(REGEX REPLACE "\"boardatlas [0-9][0-9.]*\"" "\"boardatlas ${PROJECT_VERSION}\""
  BOARDATLAS_MAN_TEXT "${BOARDATLAS_MAN_TEXT}")
file(WRITE ${CMAKE_BINARY_DIR}/generated/boardatlas.1 "${BOARDATLAS_MAN_TEXT}")

# The copyright file in the machine-readable format Debian reads, made from
# LICENSE: its copyright line, and its text as the licence's body.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE BOARDATLAS_COPYRIGHT_LINE REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" BOARDATLAS_COPYRIGHT "${BOARDATLAS_COPYRIGHT_LINE}")
file(READ ${CMAKE_SOURCE_DIR}/LICENSE BOARDATLAS_LICENSE_TEXT)
string(FIND "${BOARDATLAS_LICENSE_TEXT}" "${BOARDATLAS_COPYRIGHT_LINE}\n\n" BOARDATLAS_LICENSE_START)
if(NOT BOARDATLAS_COPYRIGHT OR BOARDATLAS_LICENSE_START LESS 0)
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) ...\" line followed by a blank line")
endif()
string(LENGTH "${BOARDATLAS_COPYRIGHT_LINE}\n\n" BOARDATLAS_SKIP)
math(EXPR BOARDATLAS_LICENSE_START "${BOARDATLAS_LICENSE_START} + ${BOARDATLAS_SKIP}")
string(SUBSTRING "${BOARDATLAS_LICENSE_TEXT}" ${BOARDATLAS_LICENSE_START} -1 BOARDATLAS_LICENSE_BODY)
string(STRIP "${BOARDATLAS_LICENSE_BODY}" BOARDATLAS_LICENSE_BODY)
string(REGEX REPLACE "\n\n" "\n.\n" BOARDATLAS_LICENSE_BODY "${BOARDATLAS_LICENSE_BODY}")
string(REGEX REPLACE "\n" "\n " BOARDATLAS_LICENSE_BODY "${BOARDATLAS_LICENSE_BODY}")
file(WRITE ${BOARDATLAS_DOC_OUT}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: boardatlas
Upstream-Contact: ${BOARDATLAS_MAINTAINER}

Files: *
Copyright: ${BOARDATLAS_COPYRIGHT}
License: Expat
 ${BOARDATLAS_LICENSE_BODY}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/docs/boardatlas.1 ${CMAKE_SOURCE_DIR}/LICENSE)

# The changelog, compressed as Debian keeps it (no name or time in the header).
add_custom_command(
  OUTPUT ${BOARDATLAS_DOC_OUT}/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/changelog > ${BOARDATLAS_DOC_OUT}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/changelog
  VERBATIM)
add_custom_target(boardatlas_docs ALL DEPENDS ${BOARDATLAS_DOC_OUT}/changelog.gz)

install(TARGETS boardatlas RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (make install, the package) also drops the compilers'
# notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/boardatlas\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
# The manual page names the installed JSON document, so it is written when the
# prefix is known: at install time.
set(BOARDATLAS_MAN_OUT ${CMAKE_BINARY_DIR}/generated/install/boardatlas.1)
install(CODE "
  file(READ \"${CMAKE_BINARY_DIR}/generated/boardatlas.1\" text)
  string(REPLACE \"/usr/share/doc/boardatlas/\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/\" text \"\${text}\")
  file(WRITE \"${BOARDATLAS_MAN_OUT}\" \"\${text}\")
  execute_process(COMMAND gzip -9 -n -f \"${BOARDATLAS_MAN_OUT}\" COMMAND_ERROR_IS_FATAL ANY)
")
install(FILES ${BOARDATLAS_MAN_OUT}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES
    ${CMAKE_SOURCE_DIR}/docs/json.md
    ${CMAKE_SOURCE_DIR}/docs/dot.md
    ${CMAKE_SOURCE_DIR}/docs/png.md
    ${BOARDATLAS_DOC_OUT}/changelog.gz
    ${BOARDATLAS_DOC_OUT}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make deb`: a Debian package that installs under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boardatlas)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terminal map of how the boards of a ZZT world connect")
# One line each as the package tools show it; a line that starts with a space
# is shown as it is.
set(CPACK_PACKAGE_DESCRIPTION [=[
boardatlas reads a ZZT or Super ZZT world file and shows how its boards hang
together: a full-screen map in the terminal of framed boxes, one for each
board, joined where the boards' edges lead into each other, with a view of
each board as the game draws it, board information, a report on the whole
world and the tree of discovery.

Without a terminal it writes one of these to standard output:
  - JSON Lines: one object per world of the files, folders and zip archives
    given, with each board's name, size, exits and passages, the map laid
    out from the start board, the link faults and the unreachable boards;
  - an HTML atlas: one self-contained web page drawing every board on its
    map, with passages, link faults and the world report;
  - text: every map of the world in UTF-8 box drawing, in colour on a
    terminal, with the passages that leave each map;
  - Graphviz DOT: the world's graph, a node for each board and an edge for
    each exit and passage, faults in red.
]=])
set(CPACK_PACKAGE_CONTACT "${BOARDATLAS_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by dpkg-shlibdeps: the console font that the PNG
# images and the atlas page are drawn in, read when the program runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-data")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
include(CPack)

if(BOARDATLAS_TESTS)
  # Installs into a temporary DESTDIR and runs the installed program.
  add_test(NAME install_into_destdir
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DEXPECTED_VERSION=${PROJECT_VERSION}
      -DREADELF=${CMAKE_READELF}
      -DHARDENED=${BOARDATLAS_HARDENED}
      -P ${CMAKE_SOURCE_DIR}/tests/install/install_test.cmake)
  # tools/install-deps on pretend machines.
  add_test(NAME install_deps
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_deps_test.sh ${CMAKE_SOURCE_DIR})
endif()
