# After the last file is copied: the desktop's databases indexed again, and the
# record the uninstall reads. A reinstall into the same prefix keeps the folders
# the first install made: they are still the install's own.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# CMake writes the manifest after this step; written into a file that exists,
# it keeps that file's owner.
file(TOUCH "${zh_build_dir}/install_manifest.txt")
zh_give_to_tree_owner("${zh_build_dir}/install_manifest.txt")

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

foreach(name IN LISTS zh_databases)
  zh_refresh(${name} "${CMAKE_INSTALL_PREFIX}")
endforeach()

# A file in a folder nobody declared would leave that folder behind.
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT folder IN_LIST zh_declared_folders)
    message(WARNING "${file} stands in a folder no zh_install_folders() names: "
                    "the uninstall removes the file but not the folder")
  endif()
endforeach()

zh_record_file("${CMAKE_INSTALL_PREFIX}" record)
set(zh_files ${CMAKE_INSTALL_MANIFEST_FILES})
set(zh_made ${zh_made_folders})
set(zh_made_db ${zh_made_databases})
if(EXISTS "${record}")
  include("${record}")
  list(APPEND zh_files ${zh_recorded_files})
  list(APPEND zh_made ${zh_recorded_made})
  list(APPEND zh_made_db ${zh_recorded_databases})
endif()
list(REMOVE_DUPLICATES zh_files)
list(REMOVE_DUPLICATES zh_made)
list(REMOVE_DUPLICATES zh_made_db)
if(NOT EXISTS "${zh_records}")
  file(MAKE_DIRECTORY "${zh_records}")
  zh_give_to_tree_owner("${zh_records}")
endif()
file(WRITE "${record}"
     "set(zh_recorded_prefix \"${CMAKE_INSTALL_PREFIX}\")\n"
     "set(zh_recorded_files \"${zh_files}\")\n"
     "set(zh_recorded_made \"${zh_made}\")\n"
     "set(zh_recorded_databases \"${zh_made_db}\")\n")
zh_give_to_tree_owner("${record}")
