# velora_add_fuzzer: libFuzzer executables, collected under the target velora_fuzzers.

# Every fuzzer lands in <build>/fuzz/ whatever folder declares it, so scripts and CTest find them there.
set(VELORA_FUZZER_OUTPUT_DIR "${PROJECT_BINARY_DIR}/fuzz")

if(VELORA_BUILD_FUZZ AND NOT TARGET velora_fuzzers)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELORA_BUILD_FUZZ needs clang for libFuzzer; the compiler is ${CMAKE_CXX_COMPILER_ID}. "
                        "Use the 'fuzz' preset.")
  endif()
  if(NOT VELORA_FUZZ_FLAGS)
    message(WARNING "VELORA_BUILD_FUZZ is on but VELORA_FUZZ_FLAGS is empty: the libraries the fuzzers link "
                    "are not instrumented. The 'fuzz' preset sets both.")
  endif()
  add_custom_target(velora_fuzzers)
endif()

# velora_add_fuzzer(name [SOURCES] source... [LIBRARIES library...])
# Builds one libFuzzer executable <build>/fuzz/<name>. Sources define LLVMFuzzerTestOneInput; libFuzzer
# supplies main(). The libraries are linked PRIVATE; velora_options always is.
function(velora_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  set(sources ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "velora_add_fuzzer(${name}): no sources")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE velora_options ${arg_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VELORA_FUZZER_OUTPUT_DIR}")
  if(TARGET velora_fuzzers)
    add_dependencies(velora_fuzzers ${name})
  endif()
endfunction()
