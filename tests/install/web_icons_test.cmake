# Draws each size the web page uses and compares it, byte for byte, with the icon in web/icons.
# Set: DRAW_ICON, ICONS_DIR, WORK_DIR. After a change to the drawing: draw_icon SIZE web/icons/icon-SIZE.png.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
foreach(size 192 512)
    set(drawn "${WORK_DIR}/icon-${size}.png")
    execute_process(COMMAND "${DRAW_ICON}" ${size} "${drawn}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "draw_icon ${size} failed (${status})")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${drawn}" "${ICONS_DIR}/icon-${size}.png"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "web/icons/icon-${size}.png is not the drawing of packaging/draw_icon.cpp: "
            "draw it again with `dronepatrol_draw_icon ${size} web/icons/icon-${size}.png`")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
