# The libraries of the engine layer for the browser build: the same target names as on the desktop,
# pointing at the static wasm libraries that scripts/web builds from Debian's source packages
# (DRONEPATROL_WEB_PREFIXES, one install folder each) and at emscripten's own OpenAL and WebGL 2.
set(DRONEPATROL_WEB_PREFIXES "" CACHE STRING "Install folders of the wasm libraries (scripts/web fills it)")
if(NOT DRONEPATROL_WEB_PREFIXES)
    message(FATAL_ERROR "The web build takes its libraries from scripts/web: run scripts/web build")
endif()

# Searched only in our prefixes: the toolchain would otherwise re-root every path into its sysroot.
function(web_find_header variable header)
    find_path(${variable} ${header} PATHS ${DRONEPATROL_WEB_PREFIXES} PATH_SUFFIXES include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

# web_imported(target HEADER header [SUFFIX folder] LIBRARIES name...): one imported target.
function(web_imported target)
    cmake_parse_arguments(ARG "" "HEADER;SUFFIX" "LIBRARIES" ${ARGN})
    string(MAKE_C_IDENTIFIER "${target}" id)
    web_find_header(WEB_${id}_INCLUDE ${ARG_HEADER})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${WEB_${id}_INCLUDE}${ARG_SUFFIX})
    foreach(name ${ARG_LIBRARIES})
        find_library(WEB_${id}_${name} ${name} PATHS ${DRONEPATROL_WEB_PREFIXES} PATH_SUFFIXES lib
                     NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        target_link_libraries(${target} INTERFACE ${WEB_${id}_${name}})
    endforeach()
endfunction()

web_imported(SDL2::SDL2 HEADER SDL2/SDL.h LIBRARIES SDL2)
web_imported(bullet HEADER bullet/btBulletDynamicsCommon.h SUFFIX /bullet
             LIBRARIES BulletDynamics BulletCollision LinearMath)
web_imported(recastnavigation HEADER recastnavigation/Recast.h SUFFIX /recastnavigation LIBRARIES Detour Recast)
web_imported(SQLite::SQLite3 HEADER sqlite3.h LIBRARIES sqlite3)
web_imported(PkgConfig::IMGUI HEADER imgui/imgui.h SUFFIX /imgui LIBRARIES imgui)
target_link_libraries(PkgConfig::IMGUI INTERFACE SDL2::SDL2)
web_imported(glm::glm HEADER glm/glm.hpp)
web_imported(nlohmann_json::nlohmann_json HEADER nlohmann/json.hpp)

# The browser has no GL loader: GLES 3 headers and WebGL 2 come with emscripten.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)

# No wasm build of libstb exists: its image writer is compiled here from the header.
web_find_header(WEB_STB_INCLUDE stb/stb_image_write.h)
# file(CONFIGURE) leaves an unchanged file alone, so a second build compiles nothing.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/stb/stb_implementation.cpp
     CONTENT "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/stb/stb_implementation.cpp)
target_include_directories(stb SYSTEM PUBLIC ${WEB_STB_INCLUDE})
