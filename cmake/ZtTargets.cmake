# Every library keeps its public headers in <Library>/include/<Library>/ (platform layers in
# platform/<layer>/include/platform/...) and everything else private. Other libraries, examples,
# benchmarks and fuzz targets include only public headers and include/; a library's own tests may
# include its private headers.

# What most sources of a layer include, for precompiled headers: the standard library and our
# string; the engine's interfaces above them; the drawing layer and Qt's pictures; windows.
set(ZT_CORE_HEADERS <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <list> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <vector> <platform/CString.h>)
set(ZT_ENGINE_HEADERS ${ZT_CORE_HEADERS} <vlx/XObj.h> <vlx/XPtr.h> <vlx/XVariant.h> <vlx/XAction.h> <vlx/XProperty.h>
    <vlx/XIterator.h> <vlx/XData.h>)
set(ZT_DRAWING_HEADERS ${ZT_ENGINE_HEADERS} <QImage> <platform/gdi/Graphics.h> <platform/gdi/DrawDevice.h>)
set(ZT_WINDOW_HEADERS ${ZT_DRAWING_HEADERS} <QWidget> <platform/ui/Messages.h>)

# zt_precompile_headers(<target> <headers...>): the target's sources see the headers precompiled
# once, so that each source parses only its own.
function(zt_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # Sources that never asked for Qt see its headers now: its keywords must not become macros
  # there (the layout pools name their members "slots"). No source uses them.
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
  # A header built without its timestamp can be taken from the compiler cache like any other output.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
endfunction()

# zt_compile_alone(<target> <sources...>): in a unity build these sources of the target (paths from
# its folder) compile on their own, as their file-local names are those of another of its sources.
function(zt_compile_alone target)
  if(NOT ZT_UNITY_BUILD OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(folder ${target} SOURCE_DIR)
  list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE sources)
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# zt_add_tests(<name> <libraries...> [INTEGRATION] [PROPERTIES <test properties...>]): one GoogleTest
# executable from the *.cpp files of the calling folder's tests/ subfolder, registered with CTest
# one suite per test, with the folder's private headers in view; the properties go to every suite.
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
  target_link_libraries(${name} PRIVATE ${ZT_UNPARSED_ARGUMENTS} ZtTestSupport ZtSourceTreeFolder GTest::gtest
                        GTest::gmock ZtTestMain)
  # Tests run in the source tree (ZtSourceTreeFolder moves there), so the fixture folder is a
  # relative path and the compile commands stay the same in every clone (the compiler cache then
  # hits across folders).
  target_compile_definitions(${name} PRIVATE ZT_TESTDATA="testdata")
  # Test code needs neither optimisation nor the fuzzer's coverage, and compiles in less than half
  # the time without them; the sanitizers stay on.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0> $<$<BOOL:${ZT_FUZZ}>:-fno-sanitize=fuzzer-no-link>)
  # The programs share one set of precompiled headers (zt_share_test_headers), which needs the same
  # code model in all: Qt asks for -fPIC, so every test program takes it where headers are precompiled.
  if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_compile_options(${name} PRIVATE -fPIC)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZT_TEST_PROGRAMS ${name})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS)
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ZT_TEST_UNITY_BATCH_SIZE})
  zt_register_suites(${name} ${ZT_PROPERTIES})
endfunction()

# zt_share_test_headers(): the test programs, all compiled with the same options, reuse the
# precompiled headers of the engine interfaces' tests (which include only what every test program
# does), so that they are built once and not once per program.
function(zt_share_test_headers)
  if(NOT ZT_TESTS)
    return()
  endif()
  zt_precompile_headers(EngineInterfacesTests <gtest/gtest.h> <gmock/gmock.h> ${ZT_ENGINE_HEADERS})
  get_property(programs GLOBAL PROPERTY ZT_TEST_PROGRAMS)
  list(REMOVE_ITEM programs EngineInterfacesTests)
  foreach(program IN LISTS programs)
    target_precompile_headers(${program} REUSE_FROM EngineInterfacesTests)
  endforeach()
endfunction()

# zt_register_suites(<program> <test properties...>): when CTest starts, the program's suites are
# listed and each becomes one CTest test, run as one process: a sanitized test program costs more
# to start than most of its tests take, and suites still run side by side.
function(zt_register_suites program)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${program}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(ZT_PROGRAM [==[$<TARGET_FILE:${program}>]==])
set(ZT_PROGRAM_NAME [==[${program}]==])
set(ZT_SUITE_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake]==])
set(ZT_TEST_FOLDER [==[${PROJECT_SOURCE_DIR}]==])
set(ZT_SUITE_PROPERTIES [==[${ARGN}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/ZtSuiteTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# zt_suite_properties(<program> <suite> <test properties...>): test properties of one suite of a
# program, set when CTest starts, once the program's suites are registered.
function(zt_suite_properties program suite)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${program}_${suite}_properties.cmake)
  file(WRITE ${file} "set_tests_properties([==[${program}:${suite}]==] PROPERTIES ${ARGN})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# zt_add_plugin(<name> <sources...>): a plug-in, a module library that a program loads by name from
# its plug-in folder; it exports only what it marks, and is installed in lib/zentara7/plugins.
function(zt_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                        INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${name} LIBRARY DESTINATION lib/zentara7/plugins)
endfunction()

# zt_install_shared_libraries(<folder>): installs every shared library made in the folder and the
# folders below it in lib/zentara7, so that a library added later is installed too; those that
# only tests use (ZT_TEST_LIBRARY set) are not.
function(zt_install_shared_libraries folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(test ${target} ZT_TEST_LIBRARY)
    if(type STREQUAL "SHARED_LIBRARY" AND NOT test)
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
      install(TARGETS ${target} LIBRARY DESTINATION lib/zentara7)
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    zt_install_shared_libraries(${subfolder})
  endforeach()
endfunction()

# zt_add_compile_options_below(<options...> FOLDERS <folders...>): every target that compiles in
# the folders and the folders below them takes the options after its own.
function(zt_add_compile_options_below)
  cmake_parse_arguments(PARSE_ARGV 0 ZT "" "" "FOLDERS")
  if(NOT ZT_UNPARSED_ARGUMENTS)
    return()
  endif()
  foreach(folder IN LISTS ZT_FOLDERS)
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${PROJECT_SOURCE_DIR})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "INTERFACE_LIBRARY|UTILITY")
        target_compile_options(${target} PRIVATE ${ZT_UNPARSED_ARGUMENTS})
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    if(subfolders)
      zt_add_compile_options_below(${ZT_UNPARSED_ARGUMENTS} FOLDERS ${subfolders})
    endif()
  endforeach()
endfunction()
