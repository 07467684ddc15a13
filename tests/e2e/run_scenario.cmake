# Runs one scenario script through the game binary in a fresh data directory and checks the exit code
# and, when given, a pattern of the output.
# Set: GAME, SCRIPT, SEED, DATA_DIR, EXPECTED_EXIT; optional EXPECTED_OUTPUT (a regular expression) and
# SITE, which replaces @SITE@ in the script (a template for one site of a mission), with PILOT for
# @PILOT@ (" hud" for the player-like pilot, empty for the autopilot).
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
if(DEFINED SITE)
    get_filename_component(template "${SCRIPT}" NAME_WE)
    set(SCRIPT_FILE "${DATA_DIR}/../${template}${PILOT}_${SITE}.scn")
    string(REPLACE " " "_" SCRIPT_FILE "${SCRIPT_FILE}")
    configure_file("${SCRIPT}" "${SCRIPT_FILE}" @ONLY)
    set(SCRIPT "${SCRIPT_FILE}")
endif()
execute_process(
    COMMAND "${GAME}" --headless --script "${SCRIPT}" --seed "${SEED}" --data-dir "${DATA_DIR}"
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
message("${output}")
if(NOT exit_code STREQUAL EXPECTED_EXIT)
    message("${errors}")
    message(FATAL_ERROR "${SCRIPT} (seed ${SEED}) exited with ${exit_code}, expected ${EXPECTED_EXIT}")
endif()
if(DEFINED EXPECTED_OUTPUT AND NOT "${output}${errors}" MATCHES "${EXPECTED_OUTPUT}")
    message("${errors}")
    message(FATAL_ERROR "${SCRIPT} did not print a line matching \"${EXPECTED_OUTPUT}\"")
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
