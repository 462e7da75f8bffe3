# One helper per kind of test program; each registers with CTest.
include(GoogleTest)

# zh_add_gtest(name SOURCES… LIBS…): a GoogleTest program over Qt-free libraries.
function(zh_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZH_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  zh_warnings(${name})
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" DISCOVERY_TIMEOUT 60)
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
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
                       "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_ACCESSIBILITY=0")
endfunction()
