# The libFuzzer targets of the game's parsers. Not part of the normal build: scripts/fuzz configures the
# project with clang++-14 and -DCMAKE_PROJECT_INCLUDE=<this file>; once every folder has been read, the
# targets below are added. Each compiles its parser's own sources and links only engine libraries, so a
# change elsewhere in the game (or code clang-14 cannot build) never stops the parsers being fuzzed.
cmake_language(DEFER CALL dronepatrol_add_fuzzers)

# dronepatrol_fuzzer(name SOURCES <parser sources under src/> DEPS <libraries>)
function(dronepatrol_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(sources ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.cpp)
    foreach(source ${ARG_SOURCES})
        if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${source})
            message(STATUS "fuzz: no ${name}, src/${source} is not there")
            return()
        endif()
        list(APPEND sources ${PROJECT_SOURCE_DIR}/src/${source})
    endforeach()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE dronepatrol_options ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name}\n")
endfunction()

function(dronepatrol_add_fuzzers)
    # Warnings stay warnings here: clang warns where g++ does not, and the normal build polices them.
    set_property(TARGET dronepatrol_options PROPERTY INTERFACE_COMPILE_OPTIONS -Wall -Wextra)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
    dronepatrol_fuzzer(ad_settings_fuzz SOURCES ads/ad_settings.cpp DEPS engine_core engine_log nlohmann_json::nlohmann_json)
    dronepatrol_fuzzer(city_map_fuzz SOURCES content/city_map.cpp DEPS engine_core glm::glm)
    dronepatrol_fuzzer(daily_reward_fuzz SOURCES menu/daily_reward_record.cpp
        DEPS engine_platform nlohmann_json::nlohmann_json)
    # A script names keys and controller buttons, so it reads them with the input library's lookups.
    dronepatrol_fuzzer(recording_fuzz
        SOURCES app/replay/recording_format.cpp app/replay/replayable_clock.cpp engine/input/key.cpp
                engine/input/controller_axis.cpp engine/input/controller_button.cpp
        DEPS engine_core glm::glm)
    dronepatrol_fuzzer(scenario_fuzz
        SOURCES app/scenario/script.cpp app/scenario/field_path.cpp engine/input/key.cpp
                engine/input/controller_button.cpp
        DEPS engine_core)
endfunction()
