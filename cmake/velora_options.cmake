# Compiler flags shared by every Velora target: warnings, sanitizers, asserts, fuzzing, ccache, PCH.

option(VELORA_KEEP_ASSERTS "Keep VELORA_ASSERT checks in builds that define NDEBUG (RelWithDebInfo)" OFF)
option(VELORA_PCH "Precompile the common headers of the test executables (see velora_precompile_headers)" OFF)
set(VELORA_FUZZ_FLAGS "" CACHE STRING
    "Instrumentation for the fuzz build, added to every target (e.g. -fsanitize=fuzzer-no-link,address)")

# ccache, when installed. Paths are made relative to the source tree and the working directory is not
# hashed, so a fresh clone in another folder (as CI makes) still hits the cache of earlier builds.
# Precompiled headers need the sloppiness ccache documents for them.
# Set VELORA_CCACHE=OFF to build without it; a launcher given on the command line wins.
find_program(VELORA_CCACHE ccache)
if(VELORA_CCACHE AND NOT DEFINED CACHE{CMAKE_CXX_COMPILER_LAUNCHER})
  set(_velora_ccache_env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" "CCACHE_NOHASHDIR=true")
  if(VELORA_PCH)
    list(APPEND _velora_ccache_env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env ${_velora_ccache_env} "${VELORA_CCACHE}")
endif()

add_library(velora_options INTERFACE)
target_compile_options(velora_options INTERFACE -Wall -Wextra -Wpedantic)
if(VELORA_WARNINGS_AS_ERRORS)
  target_compile_options(velora_options INTERFACE -Werror)
endif()
if(VELORA_SANITIZE)
  target_compile_options(velora_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                  -fno-omit-frame-pointer)
  target_link_options(velora_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VELORA_KEEP_ASSERTS)
  target_compile_definitions(velora_options INTERFACE VELORA_KEEP_ASSERTS=1)
endif()
target_include_directories(velora_options INTERFACE ${PROJECT_SOURCE_DIR})

# The fuzz build instruments everything it compiles, not only targets that link velora_options: a
# library linked into a fuzzer must carry the same sanitizer set as the fuzzer itself.
if(VELORA_FUZZ_FLAGS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELORA_FUZZ_FLAGS needs clang (libFuzzer); the compiler is ${CMAKE_CXX_COMPILER_ID}. "
                        "Use the 'fuzz' preset.")
  endif()
  if(VELORA_SANITIZE)
    message(WARNING "VELORA_SANITIZE together with VELORA_FUZZ_FLAGS: clang 14 cannot build coroutines with "
                    "-fsanitize=fuzzer-no-link,undefined at -O0. Turn VELORA_SANITIZE off for fuzz builds.")
  endif()
  separate_arguments(_velora_fuzz_flags UNIX_COMMAND "${VELORA_FUZZ_FLAGS}")
  add_compile_options(${_velora_fuzz_flags} -fno-omit-frame-pointer)
  add_link_options(${_velora_fuzz_flags})
endif()

# velora_add_library(name SOURCES...) builds one layer of the codebase with the shared flags.
function(velora_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC velora_options)
endfunction()

# velora_precompile_headers(target) precompiles the headers that nearly every test file includes.
# A no-op unless VELORA_PCH is on. It shortens cold builds of the test executables by about a sixth
# and warm ccache builds not at all, and it hides a missing #include from every file of the target.
function(velora_precompile_headers target)
  if(NOT VELORA_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE <functional> <memory> <string> <string_view> <vector>
                            <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/velora_fuzzer.cmake)
