# What the install and the uninstall share: where the records are, who owns
# the build tree, and the desktop's three databases.
cmake_policy(VERSION 3.25)

# The records of installs from this build tree, one file per prefix.
# ZH_INSTALL_RECORDS keeps them elsewhere: the package test does, so its
# install into a scratch prefix never meets a person's own.
if(DEFINED ENV{ZH_INSTALL_RECORDS})
  set(zh_records "$ENV{ZH_INSTALL_RECORDS}")
endif()

function(zh_record_file prefix out)
  string(MD5 key "${prefix}")
  set(${out} "${zh_records}/${key}.cmake" PARENT_SCOPE)
endfunction()

# Root installing from a build tree a user owns (sudo cmake --install) would
# leave what it writes there owned by root, and the user's next build, package
# or install could not write it again: it is given to the tree's owner.
function(zh_give_to_tree_owner path)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND stat -c %u:%g "${zh_build_dir}"
                  OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0" AND owner AND NOT owner MATCHES "^0:")
    execute_process(COMMAND chown ${owner} "${path}")
  endif()
endfunction()

# The desktop's databases under a prefix, each built by its tool from the files
# in its folder: the MIME types from share/mime/packages (everything else in
# share/mime is the database), the applications that open each type from
# share/applications (mimeinfo.cache), and the icon cache of the hicolor theme
# (icon-theme.cache; the theme's index stands in /usr/share, not in every
# prefix, hence -t). zh_database(NAME PREFIX) sets zh_db_folder, zh_db_output
# (the file that tells the database is there), zh_db_sources (the files it is
# built from, ours included until they are removed) and zh_db_command.
set(zh_databases mime applications icons)

function(zh_database name prefix)
  set(share "${prefix}/${zh_datadir}")
  if(name STREQUAL "mime")
    set(folder "${share}/mime")
    set(output "${folder}/mime.cache")
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${folder}/packages/*")
    set(command update-mime-database "${folder}")
  elseif(name STREQUAL "applications")
    set(folder "${share}/applications")
    set(output "${folder}/mimeinfo.cache")
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${folder}/*")
    set(command update-desktop-database -q "${folder}")
  else()
    set(folder "${share}/icons/hicolor")
    set(output "${folder}/icon-theme.cache")
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${folder}/*")
    set(command gtk-update-icon-cache -q -t -f "${folder}")
  endif()
  list(REMOVE_ITEM sources "${output}")
  set(zh_db_folder "${folder}" PARENT_SCOPE)
  set(zh_db_output "${output}" PARENT_SCOPE)
  set(zh_db_sources "${sources}" PARENT_SCOPE)
  set(zh_db_command "${command}" PARENT_SCOPE)
endfunction()

# Builds the database NAME under PREFIX again, when its folder is there. A tool
# that is missing is skipped: the desktop then goes without that database, as
# it does for every package.
function(zh_refresh name prefix)
  zh_database(${name} "${prefix}")
  if(NOT IS_DIRECTORY "${zh_db_folder}")
    return()
  endif()
  list(POP_FRONT zh_db_command tool)
  find_program(zh_${tool} ${tool} PATHS /usr/sbin /sbin)
  if(NOT zh_${tool})
    message(STATUS "${tool} is missing: ${zh_db_folder} is not indexed")
    return()
  endif()
  execute_process(COMMAND ${zh_${tool}} ${zh_db_command} RESULT_VARIABLE result)
  if(result EQUAL 0)
    message(STATUS "Indexed: ${zh_db_folder}")
  else()
    message(WARNING "${tool} ${zh_db_command} failed (${result})")
  endif()
endfunction()
