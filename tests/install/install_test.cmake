# Installs the build in BUILD_DIR, stripped as `make install` does, into fresh
# temporary DESTDIRs under two prefixes, and checks what lands there: the
# program (stripped, hardened, running), the manual page naming the installed
# JSON document, and the documents under share/doc/boardatlas/.
# Run by ctest: cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DEXPECTED_VERSION=...
#   -DREADELF=... -DHARDENED=ON|OFF -P install_test.cmake

set(failures "")

# gunzip(FILE VAR): the uncompressed text of FILE.
function(gunzip file var)
  execute_process(COMMAND gzip -dc "${file}" RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    set(failures "${failures}cannot gunzip ${file}: ${error}\n" PARENT_SCOPE)
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# readelf(OPTION FILE VAR)
function(readelf option file var)
  execute_process(COMMAND "${READELF}" -W ${option} "${file}" OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(failures "${failures}readelf ${option} failed on ${file}\n" PARENT_SCOPE)
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

foreach(prefix /usr /opt/boardatlas)
  string(RANDOM LENGTH 10 suffix)
  set(destdir "${BUILD_DIR}/install-test-${suffix}")
  file(REMOVE_RECURSE "${destdir}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip
    RESULT_VARIABLE install_status
    OUTPUT_VARIABLE install_output
    ERROR_VARIABLE install_output)
  if(NOT install_status EQUAL 0)
    file(REMOVE_RECURSE "${destdir}")
    message(FATAL_ERROR "cmake --install --prefix ${prefix} failed (${install_status}):\n${install_output}")
  endif()
  set(top "${destdir}${prefix}")
  string(SUBSTRING "${prefix}" 1 -1 relative_prefix)

  # Exactly these files: no tests, tools or libraries.
  file(GLOB_RECURSE installed RELATIVE "${destdir}" "${destdir}/*")
  list(SORT installed)
  set(expected
    ${relative_prefix}/bin/boardatlas
    ${relative_prefix}/share/doc/boardatlas/changelog.gz
    ${relative_prefix}/share/doc/boardatlas/copyright
    ${relative_prefix}/share/doc/boardatlas/dot.md
    ${relative_prefix}/share/doc/boardatlas/json.md
    ${relative_prefix}/share/doc/boardatlas/png.md
    ${relative_prefix}/share/man/man1/boardatlas.1.gz)
  if(NOT installed STREQUAL expected)
    string(APPEND failures "under ${prefix}, installed files: ${installed}\n  expected: ${expected}\n")
  endif()

  # The manual page: this version, and the JSON document where it now is.
  set(manual "${top}/share/man/man1/boardatlas.1.gz")
  if(EXISTS "${manual}")
    gunzip("${manual}" manual_text)
    if(NOT manual_text MATCHES "\n\\.TH BOARDATLAS 1 \"[^\"]*\" \"boardatlas ${EXPECTED_VERSION}\"" AND
       NOT manual_text MATCHES "^\\.TH BOARDATLAS 1 \"[^\"]*\" \"boardatlas ${EXPECTED_VERSION}\"")
      string(APPEND failures "under ${prefix}, the manual page's title line lacks boardatlas ${EXPECTED_VERSION}\n")
    endif()
    string(FIND "${manual_text}" "${prefix}/share/doc/boardatlas/json.md" at)
    if(at LESS 0)
      string(APPEND failures "under ${prefix}, the manual page does not name ${prefix}/share/doc/boardatlas/json.md\n")
    endif()
    if(NOT prefix STREQUAL "/usr")
      string(FIND "${manual_text}" "/usr/share/doc/boardatlas" at)
      if(NOT at LESS 0)
        string(APPEND failures "under ${prefix}, the manual page still names /usr/share/doc/boardatlas\n")
      endif()
    endif()
  endif()

  if(prefix STREQUAL "/usr")
    set(program "${top}/bin/boardatlas")
    set(doc "${top}/share/doc/boardatlas")
    if(EXISTS "${program}")
      # Stripped: no symbol table, no debugging information, no compiler notes.
      readelf(-S "${program}" sections)
      foreach(section .symtab .debug_info .debug_line .comment)
        string(FIND "${sections}" " ${section} " at)
        if(NOT at LESS 0)
          string(APPEND failures "the installed program keeps its ${section} section\n")
        endif()
      endforeach()
      # Hardened (unless built without, as the sanitizer build is): a
      # position-independent executable, relocations read-only and bound at
      # start-up, the stack protector and checked calls in use.
      if(HARDENED)
        readelf(-h "${program}" header)
        if(NOT header MATCHES "Type: +DYN ")
          string(APPEND failures "the installed program is not position-independent\n")
        endif()
        readelf(-l "${program}" segments)
        if(NOT segments MATCHES "GNU_RELRO")
          string(APPEND failures "the installed program has no RELRO segment\n")
        endif()
        readelf(-d "${program}" dynamic)
        if(NOT dynamic MATCHES "\\(FLAGS\\) +BIND_NOW" AND NOT dynamic MATCHES "\\(FLAGS_1\\) +Flags: NOW")
          string(APPEND failures "the installed program is not bound at start-up (no BIND_NOW)\n")
        endif()
        readelf(--dyn-syms "${program}" symbols)
        if(NOT symbols MATCHES "__stack_chk_fail")
          string(APPEND failures "the installed program does not use the stack protector\n")
        endif()
        if(NOT symbols MATCHES "__[a-z_]+_chk@")
          string(APPEND failures "the installed program calls no checked (_FORTIFY_SOURCE) function\n")
        endif()
      endif()

      execute_process(COMMAND "${program}" --version
        RESULT_VARIABLE version_status OUTPUT_VARIABLE version_output ERROR_VARIABLE version_error)
      if(NOT version_status EQUAL 0)
        string(APPEND failures "--version exited with ${version_status}: ${version_error}\n")
      endif()
      if(NOT version_output STREQUAL "boardatlas ${EXPECTED_VERSION}\n")
        string(APPEND failures "--version printed '${version_output}', not 'boardatlas ${EXPECTED_VERSION}'\n")
      endif()
    endif()

    # The JSON, DOT and PNG documents as they are in the source tree.
    foreach(document json.md dot.md png.md)
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${doc}/${document}" "${SOURCE_DIR}/docs/${document}"
        RESULT_VARIABLE differs)
      if(NOT differs EQUAL 0)
        string(APPEND failures "${doc}/${document} differs from docs/${document}\n")
      endif()
    endforeach()

    # The changelog's latest entry is this version.
    if(EXISTS "${doc}/changelog.gz")
      gunzip("${doc}/changelog.gz" changelog)
      if(NOT changelog MATCHES "^boardatlas \\(${EXPECTED_VERSION}\\) ")
        string(REGEX MATCH "^[^\n]*" first_line "${changelog}")
        string(APPEND failures "the changelog starts '${first_line}', not with version ${EXPECTED_VERSION}\n")
      endif()
    endif()

    # The copyright file holds LICENSE: its copyright line as the Copyright
    # field, and the rest, line by line, as the Expat licence's text.
    if(EXISTS "${doc}/copyright")
      file(READ "${doc}/copyright" copyright)
      file(READ "${SOURCE_DIR}/LICENSE" license)
      string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${license}")
      set(holder "${CMAKE_MATCH_1}")
      if(NOT holder OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: ${holder}\nLicense: Expat\n")
        string(APPEND failures "the copyright file lacks 'Copyright: ${holder}' under 'Files: *':\n${copyright}\n")
      endif()
      string(REGEX REPLACE ".*\nLicense: Expat\n" "" body "${copyright}")
      string(REGEX REPLACE "(^|\n) \\.(\n|$)" "\\1\\2" body "${body}")
      string(REGEX REPLACE "(^|\n) " "\\1" body "${body}")
      string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" license_body "${license}")
      if(NOT body STREQUAL license_body)
        string(APPEND failures "the licence text of the copyright file is not LICENSE's:\n${body}\n")
      endif()
    endif()
  endif()

  file(REMOVE_RECURSE "${destdir}")
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "installed and ran boardatlas ${EXPECTED_VERSION}")
