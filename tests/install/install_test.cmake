# Installs the build in BUILD_DIR into a fresh temporary DESTDIR under the
# prefix /usr, checks that the program and its manual page land where a
# system looks for them, and runs the installed program's --version.
# Run by ctest: cmake -DBUILD_DIR=... -DEXPECTED_VERSION=... -P install_test.cmake

string(RANDOM LENGTH 10 suffix)
set(destdir "${BUILD_DIR}/install-test-${suffix}")
file(REMOVE_RECURSE "${destdir}")

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE install_status
  OUTPUT_VARIABLE install_output
  ERROR_VARIABLE install_output)
if(NOT install_status EQUAL 0)
  file(REMOVE_RECURSE "${destdir}")
  message(FATAL_ERROR "cmake --install failed (${install_status}):\n${install_output}")
endif()

set(failures "")
set(program "${destdir}/usr/bin/boardatlas")
set(manual "${destdir}/usr/share/man/man1/boardatlas.1.gz")
if(NOT EXISTS "${program}")
  string(APPEND failures "no program at ${program}\n")
endif()
if(NOT EXISTS "${manual}")
  string(APPEND failures "no manual page at ${manual}\n")
endif()

# Nothing else is installed: no tests, tools or libraries.
file(GLOB_RECURSE installed RELATIVE "${destdir}" "${destdir}/*")
list(SORT installed)
if(NOT installed STREQUAL "usr/bin/boardatlas;usr/share/man/man1/boardatlas.1.gz")
  string(APPEND failures "installed files: ${installed}\n")
endif()

if(EXISTS "${program}")
  execute_process(COMMAND "${program}" --version
    RESULT_VARIABLE version_status OUTPUT_VARIABLE version_output ERROR_VARIABLE version_error)
  if(NOT version_status EQUAL 0)
    string(APPEND failures "--version exited with ${version_status}: ${version_error}\n")
  endif()
  if(NOT version_output STREQUAL "boardatlas ${EXPECTED_VERSION}\n")
    string(APPEND failures "--version printed '${version_output}', not 'boardatlas ${EXPECTED_VERSION}'\n")
  endif()
endif()

file(REMOVE_RECURSE "${destdir}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "installed and ran boardatlas ${EXPECTED_VERSION}")
