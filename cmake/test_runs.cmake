# A test program's tests under CTest, run a few to a process instead of one process each.
#
# When CTest starts (and the program was built since the last listing), the program lists its
# tests and they are dealt round-robin into runs of about TESTS_PER_RUN tests, so that a suite's
# slow tests land in different runs and `ctest -j` spreads the work. Each run is one CTest entry,
# "<program>.run<k>", that runs its tests in one process; each test writes its outcome into a
# file of its own (see tests/support/test_main.cpp). Each test stays a CTest entry of its own
# name, which reads that file back: it passes, fails (showing the failure) or is skipped as the
# test did, and `ctest -R <test>` brings in the run that holds it. A run fails only when its
# process did not reach its end (a crash, a timeout); its tests then count as not run.

set(TARVELIN_TEST_RUNS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
# A test's entry reads its file with cat, which starts in a millisecond (cmake -E cat takes
# several).
find_program(TARVELIN_CAT cat)

# At configure time: the file CTest reads for target, which lists the program's tests when CTest
# starts.
function(tarvelin_add_test_runs target tests_per_run timeout)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(include_file ${base}_include.cmake)
  file(WRITE ${include_file}.in
"set(program [==[$<TARGET_FILE:${target}>]==])
set(tests_file [==[${base}_tests.cmake]==])
if(EXISTS \"\${program}\")
  if(NOT EXISTS \"\${tests_file}\" OR \"\${program}\" IS_NEWER_THAN \"\${tests_file}\"
     OR [==[${TARVELIN_TEST_RUNS_SCRIPT}]==] IS_NEWER_THAN \"\${tests_file}\"
     OR [==[${include_file}]==] IS_NEWER_THAN \"\${tests_file}\")
    include([==[${TARVELIN_TEST_RUNS_SCRIPT}]==])
    tarvelin_write_test_runs([==[${target}]==] \"\${program}\" \"\${tests_file}\"
      [==[${base}_results]==] ${tests_per_run} ${timeout} [==[${CMAKE_COMMAND}]==] [==[${TARVELIN_CAT}]==])
  endif()
  if(EXISTS \"\${tests_file}\")
    include(\"\${tests_file}\")
  endif()
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  # The generator expression in the program's path is resolved per configuration.
  file(GENERATE OUTPUT ${include_file} INPUT ${include_file}.in)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# At CTest time: lists the program's tests and writes tests_file, the runs and one entry per
# test. A program that cannot list its tests gets one entry that shows why, and is listed again
# the next time. (CTest does not set CMAKE_COMMAND: cmake is the path configure time passed.)
function(tarvelin_write_test_runs target program tests_file results tests_per_run timeout cmake cat)
  if(cat)
    set(read "[==[${cat}]==]")
  else()
    set(read "[==[${cmake}]==] -E cat")
  endif()
  execute_process(
    COMMAND ${cmake} -E env QT_QPA_PLATFORM=offscreen ${program} --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing RESULT_VARIABLE failed TIMEOUT 60)
  if(failed)
    file(REMOVE ${tests_file})
    add_test(${target}.list ${program} --gtest_list_tests)
    return()
  endif()
  set(out "")

  # "Suite." lines, then "  Test" lines; comments after "#" (parameters) dropped.
  string(REGEX REPLACE "[ \t]*#[^\n]*" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+\\.)$")
      set(suite ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  +([^ ]+)$")
      set(name ${suite}${CMAKE_MATCH_1})
      if(NOT name MATCHES "(^|\\.|/)DISABLED_")
        list(APPEND names ${name})
      endif()
    endif()
  endforeach()

  list(LENGTH names count)
  if(count EQUAL 0)
    file(WRITE ${tests_file} "")
    return()
  endif()
  math(EXPR runs "(${count} + ${tests_per_run} - 1) / ${tests_per_run}")
  foreach(run RANGE 1 ${runs})
    set(filter "")
    set(checks "")
    math(EXPR index "${run} - 1")
    while(index LESS count)
      list(GET names ${index} name)
      list(APPEND filter ${name})
      # One file per test; "/" (parameterised tests) cannot be part of a file name.
      string(REPLACE "/" "%2F" file "${name}")
      string(APPEND checks
        "add_test([==[${name}]==] ${read} [==[${results}/${file}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES FIXTURES_REQUIRED [==[${target}.run${run}]==]"
        " PASS_REGULAR_EXPRESSION [==[^\\[       OK \\]]==] SKIP_REGULAR_EXPRESSION [==[^\\[  SKIPPED \\]]==])\n")
      math(EXPR index "${index} + ${runs}")
    endwhile()
    list(LENGTH filter in_run)
    math(EXPR run_timeout "${timeout} * ${in_run}")
    list(JOIN filter ":" filter)
    string(APPEND out
      "add_test([==[${target}.run${run}]==] [==[${program}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${target}.run${run}]==] PROPERTIES FIXTURES_SETUP [==[${target}.run${run}]==]"
      " ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;TARVELIN_TEST_RESULTS=${results}]==] TIMEOUT ${run_timeout})\n"
      "${checks}")
  endforeach()
  file(WRITE ${tests_file} "${out}")
endfunction()
