# cmake -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -P install_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "${what} failed (${code}):\n${out}\n${err}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected
    games/dronepatrol
    share/applications/dronepatrol.desktop
    share/man/man6/dronepatrol.6.gz
    share/doc/dronepatrol/README.md
    share/doc/dronepatrol/copyright
    share/doc/dronepatrol/changelog.gz)
foreach(size 16 24 32 48 64 128 256 512)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/dronepatrol.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "cmake --install left out ${file}")
    endif()
endforeach()

# Each icon is a PNG of its own size: the width and height sit at bytes 16..23 of the header.
foreach(size 16 256)
    file(READ ${prefix}/share/icons/hicolor/${size}x${size}/apps/dronepatrol.png header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    math(EXPR width "0x${width}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size)
        message(FATAL_ERROR "the ${size}x${size} icon is not a ${size} pixel PNG (${signature}, ${width})")
    endif()
endforeach()

file(READ ${prefix}/share/applications/dronepatrol.desktop entry)
foreach(line "Exec=dronepatrol" "Icon=dronepatrol" "Categories=Game;")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
    endif()
endforeach()

# The installed game runs from its prefix.
run("dronepatrol --version" ${prefix}/games/dronepatrol --version)
if(NOT output STREQUAL "dronepatrol ${VERSION}\n")
    message(FATAL_ERROR "dronepatrol --version printed \"${output}\"")
endif()
run("the installed game, headless" ${prefix}/games/dronepatrol --headless --frames 120
    --data-dir ${WORK_DIR}/data)

# The Debian package: Section games, and no error from lintian.
run("cpack" cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}/deb)
file(GLOB debs ${WORK_DIR}/deb/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()
run("dpkg-deb" dpkg-deb --field ${debs} Section)
if(NOT output STREQUAL "games\n")
    message(FATAL_ERROR "the package's Section is \"${output}\"")
endif()
run("dpkg-deb --contents" dpkg-deb --contents ${debs})
foreach(file ./usr/games/dronepatrol ./usr/share/doc/dronepatrol/copyright ./usr/share/man/man6/dronepatrol.6.gz
             ./usr/share/applications/dronepatrol.desktop)
    string(FIND "${output}" "${file}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks ${file}")
    endif()
endforeach()
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is not installed (scripts/install-deps installs it)")
endif()
run("lintian" ${LINTIAN} --fail-on error --tag-display-limit 0 ${debs})
message(STATUS "lintian:\n${output}")
