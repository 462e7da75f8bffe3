# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): the binaries
# stripped as dh_strip strips a Debian package's programs, their symbols and
# debug information removed and with them the compiler's .comment and .note
# sections, which a program never reads. Stripping only the debug information
# (--strip-debug) would keep the symbol table, and lintian refuses such a
# binary as unstripped; the debug information stays in the build tree's own
# binaries, which carry the same build id.
find_program(zh_strip NAMES strip REQUIRED)
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${zh_strip} --remove-section=.comment --remove-section=.note "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
