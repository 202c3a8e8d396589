# Helpers that turn the source folders into targets.

set(KEELBOX_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(KEELBOX_WERROR)
  list(APPEND KEELBOX_WARNINGS -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wrestrict gives false positives inside libstdc++ at -O3 with g++ 12.
  list(APPEND KEELBOX_WARNINGS -Wno-restrict)
  # With optimisation g++ 12 misjudges libstdc++'s string code once it is
  # inlined into correct callers ("text" + std::string, insert, replace): it
  # warns that the __builtin_memcpy inside std::char_traits::copy overflows,
  # overruns its bounds or over-reads, on a path the string's own length
  # checks rule out (a known false positive of this compiler; silencing one
  # of the three only brings up the next on the same line). Optimised
  # builds, the one a newcomer's first scripts/run makes, do not report
  # them: a warning there reads as a broken build. Debug builds, where they
  # do not misfire, keep them as errors.
  foreach(warning stringop-overflow array-bounds stringop-overread)
    list(APPEND KEELBOX_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-${warning}>)
  endforeach()
  # It can also misreport a null test of a dynamic_cast of a reference's
  # address: optimised builds print it but do not stop on it.
  list(APPEND KEELBOX_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-error=nonnull-compare>)
endif()

# The standard headers nearly every source reads, parsed once per target.
set(KEELBOX_PRECOMPILED_HEADER ${CMAKE_CURRENT_LIST_DIR}/KeelboxPrecompiled.h)

# keelbox_library(<name> <folder> [DEPS <targets>...] [EXCLUDE <subfolders>...])
# Every .cpp below <folder> (recursively) forms one static library, except
# those below the excluded subfolders (which form libraries of their own).
function(keelbox_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${KEELBOX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${KEELBOX_PRECOMPILED_HEADER})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(kb::${name} ALIAS ${name})
endfunction()

# keelbox_add_test_shards(<target> [SHARDS <n>] [ARGS <arguments>...])
# Runs a GoogleTest executable as <n> ctest tests, <target>/<k>, each one
# process running every n-th test case (GoogleTest's own sharding): a
# process per shard rather than per case keeps the start-up of the sanitized
# programs (and of the application and its peers for the screen suites) off
# the run's time, while the shards keep every core busy. A failing case is
# named in its shard's output; --gtest_brief keeps that output to the
# failures. The screen suites' shards hold about ten cases each, which a
# machine busy with other builds runs well inside the shard's time limit.
function(keelbox_add_test_shards target)
  cmake_parse_arguments(ARG "" "SHARDS" "ARGS" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${target}/${index} COMMAND ${target} --gtest_brief=1 ${ARG_ARGS}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${target}/${index} PROPERTIES ENVIRONMENT
      "KEELBOX_RESOURCES=${CMAKE_SOURCE_DIR}/resources;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600)
  endforeach()
endfunction()

# keelbox_test_suite(<name> <folder> [SHARDS <n>] [DEPS <targets>...])
# Every .cpp in tests/<folder> (recursively) forms one GoogleTest executable,
# run through the shared harness main in tests/support, as <n> shards.
function(keelbox_test_suite name dir)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${KEELBOX_WARNINGS})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Every test file includes the test framework; parse it once per suite.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${KEELBOX_PRECOMPILED_HEADER})
  # Tests load the bundle's images (the two suites of a ThreadSanitizer
  # build do not).
  if(TARGET keelbox_art AND NOT KEELBOX_TSAN)
    add_dependencies(${name} keelbox_art)
  endif()
  keelbox_add_test_shards(${name} SHARDS ${ARG_SHARDS})
endfunction()
