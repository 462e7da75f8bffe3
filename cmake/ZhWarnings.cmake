# Warnings for every target of the project; ZH_WERROR turns them into errors (CI).
option(ZH_WERROR "Treat warnings as errors" OFF)

function(zh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(ZH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
