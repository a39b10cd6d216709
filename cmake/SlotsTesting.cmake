# Test executables: GoogleTest, each test in its own process through CTest. Every test carries its
# executable's name as a label, so a pass can select whole suites (ctest -L).
enable_testing()
include(GoogleTest)

# slots_add_test(<name> SOURCES ... LIBS ... [LABELS ...])
function(slots_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  slots_strict(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES LABELS "${name};${T_LABELS}" TIMEOUT 120)
endfunction()

# slots_add_bench(<name> SOURCES ... LIBS ...): Google Benchmark with the shared ratio-reporting main
# (tests/bench/BenchMain.cpp); CTest runs it briefly under the label "bench".
function(slots_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  slots_strict(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS} slots_bench_main benchmark::benchmark Threads::Threads)
  add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.05 --benchmark_repetitions=1
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(bench.${name} PROPERTIES LABELS bench TIMEOUT 300)
endfunction()

# slots_add_folders([EXCEPT <name>...]): every folder beside the calling CMakeLists.txt that has a
# CMakeLists.txt of its own, so a new suite or benchmark area needs no edit of its parent.
function(slots_add_folders)
  cmake_parse_arguments(F "" "" "EXCEPT" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    get_filename_component(name ${entry} NAME)
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt AND NOT name IN_LIST F_EXCEPT)
      add_subdirectory(${name})
    endif()
  endforeach()
endfunction()
