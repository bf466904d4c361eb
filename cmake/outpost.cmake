# Helpers shared by every folder's CMakeLists.

# outpost_library(NAME DIR [DEPS ...]): a static library of every .cpp in DIR.
function(outpost_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${OUTPOST_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# outpost_test_sources(NAME SOURCES ... [DEPS ...]): one GoogleTest executable of the sources,
# its tests registered with CTest one by one.
function(outpost_test_sources name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OUTPOST_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# outpost_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp in DIR; a folder
# without tests is an error, so a moved or misspelt folder cannot pass by running nothing.
function(outpost_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no tests in ${dir}")
  endif()
  outpost_test_sources(${name} SOURCES ${srcs} DEPS ${ARG_DEPS})
endfunction()

# outpost_window_test(NAME SOURCES ... [DEPS ...]): a GoogleTest executable that opens real
# windows, run as one CTest test under Xvfb with Mesa's software renderer.
function(outpost_window_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${OUTPOST_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  string(REGEX REPLACE "_test$" "" test_name ${name})
  add_test(NAME ${test_name} COMMAND xvfb-run -a -s "-screen 0 1280x720x24" $<TARGET_FILE:${name}>)
  set(env LIBGL_ALWAYS_SOFTWARE=1)
  if(OUTPOST_SANITIZE)
    # D-Bus (opened by SDL's video start) and the unloaded GL driver keep allocations that
    # LeakSanitizer reports without usable stacks; memory errors are still caught.
    list(APPEND env ASAN_OPTIONS=detect_leaks=0)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 240)
  endif()
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
