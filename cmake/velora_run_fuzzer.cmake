# Runs one libFuzzer executable for a bounded time on a scratch copy of its seed corpus (cmake -P).
# Inputs: FUZZER (executable), SEEDS (seed folder, may be missing), WORK_DIR (scratch), SECONDS.
# The seed folder is only read: libFuzzer writes new inputs and crash files into WORK_DIR alone.
foreach(input IN ITEMS FUZZER WORK_DIR SECONDS)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "velora_run_fuzzer.cmake: ${input} is not set")
  endif()
endforeach()
if(NOT EXISTS "${FUZZER}")
  message(FATAL_ERROR "Fuzzer ${FUZZER} does not exist: build the 'fuzz' preset (scripts/test does).")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/corpus" "${WORK_DIR}/artifacts")
if(DEFINED SEEDS AND IS_DIRECTORY "${SEEDS}")
  file(GLOB seeds LIST_DIRECTORIES false "${SEEDS}/*")
  if(seeds)
    file(COPY ${seeds} DESTINATION "${WORK_DIR}/corpus")
  endif()
endif()

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -rss_limit_mb=2048 -timeout=10 -print_final_stats=1
          "-artifact_prefix=${WORK_DIR}/artifacts/" "${WORK_DIR}/corpus"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB artifacts "${WORK_DIR}/artifacts/*")
  message(FATAL_ERROR "${FUZZER} failed (${result}); reproduce with: ${FUZZER} ${artifacts}")
endif()
