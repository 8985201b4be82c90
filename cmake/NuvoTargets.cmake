# nuvo_test(<name> LABEL <subsystem> SOURCES <files...> LIBS <targets...>)
#
# One GoogleTest executable whose cases are registered with CTest one by one,
# each carrying the subsystem label (shell, engine, data, ui, farm, score, site,
# scoresite, tools, platform, layering) so that `ctest -L engine` runs one
# subsystem.
# Every test program may include the shared helpers of tests/kit.
include(GoogleTest)
find_package(GTest REQUIRED)
enable_testing()

function(nuvo_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "nuvo_test(${name}) needs a LABEL")
  endif()
  if(NUVO_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} nuvo_testkit GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "NUVO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()

# nuvo_fuzz(<name> SOURCES <files...> LIBS <targets...> [MAX_LEN <bytes>])
#
# A libFuzzer target, built only with -DNUVO_FUZZ=ON (clang). The target
# fuzz_targets builds every one of them and nothing else; scripts/fuzz runs
# those listed in <build>/fuzz_targets.txt, one line each: the name, the
# program, the folder of its seeds, fuzz-seeds/<name> beside the
# CMakeLists.txt (named even before it exists: a long run creates it), and the
# longest input worth trying, 4096 bytes unless the format needs more.
function(nuvo_fuzz name)
  cmake_parse_arguments(F "" "MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT NUVO_FUZZ)
    return()
  endif()
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 4096)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${name})
  set(line "${name} $<TARGET_FILE:${name}> ${CMAKE_CURRENT_SOURCE_DIR}/fuzz-seeds/${name} ${F_MAX_LEN}")
  set_property(GLOBAL APPEND PROPERTY NUVO_FUZZ_LIST "${line}")
endfunction()

function(nuvo_write_fuzz_list)
  get_property(lines GLOBAL PROPERTY NUVO_FUZZ_LIST)
  list(JOIN lines "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${content}\n")
endfunction()

if(NUVO_FUZZ)
  add_custom_target(fuzz_targets)
  # Written once every folder has declared its targets.
  cmake_language(DEFER CALL nuvo_write_fuzz_list)
endif()

# nuvo_benchmark(<name> [ON_LOOSE_GAME_FOLDER] SOURCES <files...> LIBS <targets...>)
#
# A Google Benchmark program, built by default and run by hand; never a test.
# ON_LOOSE_GAME_FOLDER gives it NUVO_GAME_FOLDER, the generated game folder
# of loose files (target game_folder_loose).
find_package(benchmark QUIET)
function(nuvo_benchmark name)
  cmake_parse_arguments(B "ON_LOOSE_GAME_FOLDER" "" "SOURCES;LIBS" ${ARGN})
  if(NOT NUVO_BENCHMARKS OR NUVO_FUZZ)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(B_ON_LOOSE_GAME_FOLDER)
    target_compile_definitions(${name} PRIVATE NUVO_GAME_FOLDER="${CMAKE_BINARY_DIR}/NuvoLoose")
  endif()
endfunction()
