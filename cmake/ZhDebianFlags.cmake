# The release and ci trees are compiled as Debian compiles its own packages:
# with the flags dpkg-buildflags gives when every hardening feature is asked
# for (fortified libc functions, the stack protector, relocations read-only and
# bound at start, format checks), read when the tree is configured, so they
# follow the Debian release that builds the package and honour DEB_BUILD_OPTIONS
# and the DEB_*_APPEND variables as a Debian build does. They come before the
# build type's own flags, as a Debian build passes them in CXXFLAGS: the build
# type still chooses the optimisation. dpkg's -g gives the ci tree its debug
# information; a Release tree is built to run and to make the package from,
# which is stripped, so there dpkg-buildflags is asked to leave -g out, as a
# package's maintainer would (DEB_CXXFLAGS_MAINT_STRIP).
option(ZH_DEBIAN_FLAGS "Compile with the flags dpkg-buildflags gives, hardening included" OFF)

if(ZH_DEBIAN_FLAGS)
  find_program(ZH_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT ZH_DPKG_BUILDFLAGS)
    message(FATAL_ERROR
            "dpkg-buildflags is missing: install dpkg-dev (scripts/ensure-deps.sh does)")
  endif()
  # dpkg-buildflags maps the folder it runs in to "." in file names it writes
  # into the objects, so they do not depend on where the tree was checked out.
  set(zh_strip)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(zh_strip DEB_CXXFLAGS_MAINT_STRIP=-g)
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${zh_strip}
              ${ZH_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE zh_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE zh_result)
    if(NOT zh_result EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${zh_CPPFLAGS} ${zh_CXXFLAGS}")
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${zh_LDFLAGS}")
  endforeach()
  # Position-independent executables, whatever the compiler's default.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Debian's flags: ${zh_CPPFLAGS} ${zh_CXXFLAGS} | ${zh_LDFLAGS}")
endif()
