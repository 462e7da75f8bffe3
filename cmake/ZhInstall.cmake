# What `cmake --install` does besides copying files, and the `uninstall`
# target (the scripts in cmake/install/ run at install and uninstall time).
#
# An install into a prefix (not a staging root under DESTDIR, which is where
# the package is made) registers the MIME type, the menu entry and the icons
# as the package's triggers do, and leaves a record in the build tree of what
# it put where: the files, and the folders that were not there before it.
# `cmake --build BUILD --target uninstall` removes those files and folders and
# refreshes the desktop's databases again.

# zh_install_folders(FOLDER...): folders, relative to the prefix, that the
# install puts files in. The install notes which of them (and of the folders
# above them) it has to make, so the uninstall removes exactly those.
function(zh_install_folders)
  set_property(GLOBAL APPEND PROPERTY ZH_INSTALL_FOLDERS ${ARGN})
endfunction()

# The first install step: it reads the settings zh_install_finish() writes.
function(zh_install_start)
  install(CODE "include(\"${PROJECT_BINARY_DIR}/zh_install_settings.cmake\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install/start.cmake)
endfunction()

# The last install step and the uninstall target, once every install rule
# (and every zh_install_folders) is declared.
function(zh_install_finish)
  get_property(folders GLOBAL PROPERTY ZH_INSTALL_FOLDERS)
  list(REMOVE_DUPLICATES folders)
  set(records ${PROJECT_BINARY_DIR}/installed)
  file(WRITE ${PROJECT_BINARY_DIR}/zh_install_settings.cmake
       "set(zh_build_dir \"${PROJECT_BINARY_DIR}\")\n"
       "set(zh_records \"${records}\")\n"
       "set(zh_install_folders \"${folders}\")\n"
       "set(zh_datadir \"${CMAKE_INSTALL_DATADIR}\")\n")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install/finish.cmake)
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DZH_RECORDS=${records} -DZH_DATADIR=${CMAKE_INSTALL_DATADIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/install/uninstall.cmake
    COMMENT "Removing what was installed from this build tree"
    VERBATIM USES_TERMINAL)
endfunction()
