# One helper per kind of test program; each registers with CTest.
include(GoogleTest)

# Each test program keeps its settings, caches and data in a folder of its own
# in the build tree, never in the person's home.
function(zh_test_home name out)
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}.home)
  set(${out} "XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_DATA_HOME=${home}/data"
      PARENT_SCOPE)
endfunction()

# zh_add_gtest(name SOURCES… LIBS…): a GoogleTest program over Qt-free libraries.
function(zh_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZH_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  zh_warnings(${name})
  zh_test_home(${name} home)
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8;${home}" DISCOVERY_TIMEOUT 60)
endfunction()

# zh_add_qttest(name SOURCES… LIBS…): a Qt Test program run on the offscreen platform.
function(zh_add_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE ZH_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  zh_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  zh_test_home(${name} home)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_ACCESSIBILITY=0;${home}")
endfunction()
