# Warnings for every target of the project; ZH_WERROR turns them into errors (CI).
option(ZH_WERROR "Treat warnings as errors" OFF)

function(zh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports impossible overlaps inside std::string's operator+
  # (a known false positive of that release), on every "D" + text(d) we write.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
