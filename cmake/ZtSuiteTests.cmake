# Run by CTest as it starts, for one GoogleTest program: lists the program's suites when the
# program is newer than the last listing and registers each suite as the test
# "<program>:<suite>", which runs the suite's tests in one process. ZT_PROGRAM, ZT_PROGRAM_NAME,
# ZT_SUITE_FILE, ZT_TEST_FOLDER and ZT_SUITE_PROPERTIES come from the including file.

if(NOT EXISTS "${ZT_PROGRAM}")
  add_test("${ZT_PROGRAM_NAME}_NOT_BUILT" "${ZT_PROGRAM_NAME}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${ZT_SUITE_FILE}" OR "${ZT_PROGRAM}" IS_NEWER_THAN "${ZT_SUITE_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ZT_SUITE_FILE}")
  execute_process(COMMAND "${ZT_PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${ZT_TEST_FOLDER}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing RESULT_VARIABLE listed TIMEOUT 60)
  if(NOT listed EQUAL 0)
    # A program that cannot list its tests fails as one test, whose output says why.
    set(tests "add_test([==[${ZT_PROGRAM_NAME}:listing]==] [==[${ZT_PROGRAM}]==] --gtest_list_tests)\n")
  else()
    # Suite lines start in the first column and end in a dot (a comment may follow); test lines
    # are indented.
    string(REGEX MATCHALL "(^|\n)[A-Za-z_0-9/]+\\." suites "${listing}")
    set(tests "")
    foreach(suite IN LISTS suites)
      string(STRIP "${suite}" suite)
      string(REGEX REPLACE "\\.$" "" suite "${suite}")
      set(name "${ZT_PROGRAM_NAME}:${suite}")
      string(APPEND tests "add_test([==[${name}]==] [==[${ZT_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ZT_TEST_FOLDER}]==] "
             "SKIP_RETURN_CODE 77 ${ZT_SUITE_PROPERTIES})\n")
    endforeach()
  endif()
  file(WRITE "${ZT_SUITE_FILE}" "${tests}")
endif()
include("${ZT_SUITE_FILE}")
