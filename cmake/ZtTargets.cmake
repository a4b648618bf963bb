# Every library keeps its public headers in <Library>/include/<Library>/ (platform layers in
# platform/<layer>/include/platform/...) and everything else private. Other libraries, examples,
# benchmarks and fuzz targets include only public headers and include/; a library's own tests may
# include its private headers.

# zt_add_tests(<name> <libraries...> [INTEGRATION] [PROPERTIES <test properties...>]): one GoogleTest
# executable from the *.cpp files of the calling folder's tests/ subfolder, registered with CTest,
# with the folder's private headers in view; the properties go to every test it holds.
# tests/programs/ holds test programs of their own, which the folder adds itself. tests/integration/
# holds the tests that also need a library above the folder's own: INTEGRATION makes their program.
function(zt_add_tests name)
  if(NOT ZT_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ZT "INTEGRATION" "" "PROPERTIES")
  if(ZT_INTEGRATION)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/tests/(programs|integration)/")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ZT_UNPARSED_ARGUMENTS} ZtTestSupport GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests run in the source tree, so the fixture folder is a relative path and the compile commands
  # stay the same in every clone (the compiler cache then hits across folders).
  target_compile_definitions(${name} PRIVATE ZT_TESTDATA="testdata")
  # Test code needs neither optimisation nor the fuzzer's coverage, and compiles in less than half
  # the time without them; the sanitizers stay on.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0> $<$<BOOL:${ZT_FUZZ}>:-fno-sanitize=fuzzer-no-link>)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # A header built without its timestamp can be taken from the compiler cache like any other output.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
  if(ZT_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTIES ${ZT_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
