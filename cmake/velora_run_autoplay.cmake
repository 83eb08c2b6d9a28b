# Runs `velora-tool autoplay` on one level for a range of seeds; fails when a seed does not win the level or
# when any run logs an error. Called by CTest: -DTOOL=... -DLEVEL=... -DCONTENT=... -DFIRST=1 -DLAST=20.
foreach(seed RANGE ${FIRST} ${LAST})
  execute_process(COMMAND "${TOOL}" autoplay "${LEVEL}" --seed ${seed} --content "${CONTENT}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(REGEX MATCH "# Autoplay of [^\n]*" summary "${output}")
  message(STATUS "${summary}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: autoplay exited with ${status}\n${output}\n${errors}")
  endif()
  if("${output}${errors}" MATCHES "\\[(error|critical)\\]")
    message(FATAL_ERROR "seed ${seed}: an error was logged\n${errors}")
  endif()
endforeach()
