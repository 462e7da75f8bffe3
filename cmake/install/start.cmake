# Before the first file is copied: which of the folders the install puts files
# in (and of the folders above them) are not there yet, and which of the
# desktop's databases the prefix does not have. The install makes them; the
# uninstall removes those and no other. A staging root (DESTDIR, where the
# package is made) is not recorded: what stands there is the package's.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(zh_made_folders)
set(zh_declared_folders)
set(zh_made_databases)
if("$ENV{DESTDIR}" STREQUAL "")
  foreach(folder IN LISTS zh_install_folders)
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    list(APPEND zh_declared_folders "${path}")
    while(NOT EXISTS "${path}")
      list(APPEND zh_made_folders "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES zh_made_folders)
  foreach(name IN LISTS zh_databases)
    zh_database(${name} "${CMAKE_INSTALL_PREFIX}")
    if(NOT EXISTS "${zh_db_output}")
      list(APPEND zh_made_databases ${name})
    endif()
  endforeach()
endif()
