# Warnings as errors everywhere, and the sanitizer build switch.
add_library(dronepatrol_options INTERFACE)
target_compile_options(dronepatrol_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# g++ 12 reports false -Wrestrict overlaps inside std::string at -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(dronepatrol_options INTERFACE -Wno-restrict)
endif()
# Emscripten's libc++ keeps the coroutine library under std::experimental (engine/core/coroutine.hpp).
if(EMSCRIPTEN)
    target_compile_options(dronepatrol_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(DRONEPATROL_SANITIZE)
    target_compile_options(dronepatrol_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(dronepatrol_options INTERFACE -fsanitize=address,undefined)
endif()

# dronepatrol_library(name SOURCES ... DEPS ...): a library of one src/ folder.
function(dronepatrol_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC dronepatrol_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# dronepatrol_tests(name SOURCES ... DEPS ...): one GoogleTest program, each test registered with CTest.
# Tests run headless (tests/support/headless_environment.cpp).
function(dronepatrol_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:test_headless_environment>)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE dronepatrol_options GTest::gtest_main GTest::gmock ${ARG_DEPS})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# dronepatrol_benchmark(name SOURCES ... DEPS ...): one Google Benchmark program.
function(dronepatrol_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE dronepatrol_options benchmark::benchmark bench_support ${ARG_DEPS})
endfunction()
