# The libFuzzer targets of the game's parsers. Not part of the normal build: scripts/fuzz configures the
# whole project with clang++-14 and -DCMAKE_PROJECT_INCLUDE=<this file>; once every folder has been read,
# the targets below are added over the libraries that hold the parsers.
cmake_language(DEFER CALL dronepatrol_add_fuzzers)

function(dronepatrol_fuzzer name library header)
    if(NOT TARGET ${library} OR NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
        message(STATUS "fuzz: no ${name}, the parser (${library}, src/${header}) is not there")
        return()
    endif()
    add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name}\n")
endfunction()

function(dronepatrol_add_fuzzers)
    # Warnings stay warnings here: clang warns where g++ does not, and the normal build polices them.
    set_property(TARGET dronepatrol_options PROPERTY INTERFACE_COMPILE_OPTIONS -Wall -Wextra)
    add_custom_target(fuzzers)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    dronepatrol_fuzzer(ad_settings_fuzz game_ads ads/ad_settings.hpp)
    dronepatrol_fuzzer(city_map_fuzz content content/city_map.hpp)
    dronepatrol_fuzzer(daily_reward_fuzz game_menu menu/daily_reward_record.hpp)
    dronepatrol_fuzzer(scenario_fuzz app_scenario app/scenario/script.hpp)
endfunction()
