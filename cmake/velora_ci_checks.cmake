# CTest entries that check the whole product rather than one layer: the content validator, the short
# fuzz run, and a configure-time check that third-party headers are included as SYSTEM.
# Include it from the root CMakeLists.txt after every add_subdirectory, so the targets it looks for exist.

# Third-party include folders must come from imported targets (-isystem). A plain -I/usr/... would
# turn their warnings into ours and make -Werror builds fail on code we do not own.
function(_velora_check_include_dirs dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    foreach(property IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
      get_target_property(include_dirs ${target} ${property})
      if(NOT include_dirs)
        continue()
      endif()
      foreach(include_dir IN LISTS include_dirs)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${include_dir}" inside_source)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${include_dir}" inside_build)
        if(include_dir MATCHES "^/usr/" AND NOT inside_source AND NOT inside_build)
          set(text "Target ${target} adds ${include_dir} as a non-system include folder (${property}); "
                   "link the library's imported target instead of using its *_INCLUDE_DIRS variable.")
          if(VELORA_WARNINGS_AS_ERRORS)
            message(FATAL_ERROR "${text}")
          endif()
          message(WARNING "${text}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _velora_check_include_dirs("${subdir}")
  endforeach()
endfunction()
_velora_check_include_dirs("${PROJECT_SOURCE_DIR}")

if(NOT VELORA_BUILD_TESTS)
  return()
endif()
enable_testing()

# Tests and tools run with VELORA_HOME inside the build folder, never in a real home folder.
set(VELORA_TEST_HOME "${PROJECT_BINARY_DIR}/test-home")

if(TARGET velora-tool)
  add_test(NAME content.validate COMMAND velora-tool validate "${PROJECT_SOURCE_DIR}/content")
  set_tests_properties(content.validate PROPERTIES TIMEOUT 120
                       ENVIRONMENT "VELORA_HOME=${VELORA_TEST_HOME}/content.validate")
  # Every key that content or code uses is in every language table, and the tables are well-formed.
  add_test(NAME content.locale_check COMMAND velora-tool locale check "${PROJECT_SOURCE_DIR}/content")
  set_tests_properties(content.locale_check PROPERTIES TIMEOUT 120
                       ENVIRONMENT "VELORA_HOME=${VELORA_TEST_HOME}/content.locale_check")
else()
  message("velora-tool is not defined yet: test content.validate is not registered")
endif()

# The art kit's pictures are exactly what scripts/art_kit draws, and keep to the SVG subset the game's loader
# draws like rsvg-convert does (a gradient written with bare fractions, for instance, collapses in-game).
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME content.art_kit COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/scripts/art_kit" --check)
  set_tests_properties(content.art_kit PROPERTIES TIMEOUT 120)
  # The generated kit, chapter pieces, level scenes, the level interface and its sounds are exactly what their
  # generators write.
  foreach(generator kit_units kit_objects chapter1_pieces levels level_ui ui_sounds map_scene main_menu shell_scenes)
    add_test(NAME content.${generator} COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/scripts/${generator}" --check)
    set_tests_properties(content.${generator} PROPERTIES TIMEOUT 300)
  endforeach()
  add_test(NAME content.levels_lib
           COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/scripts/velora_levels_test.py")
  add_test(NAME content.level_ui_lib
           COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/scripts/velora_level_ui_test.py")
  add_test(NAME content.ui_art_lib
           COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/scripts/velora_ui_art_test.py")
  # The synthesised music and sound effects are what tools/audio_synth writes (sox decodes the Ogg files).
  add_test(NAME content.audio_synth COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/audio_synth/synth" --check)
  set_tests_properties(content.audio_synth PROPERTIES TIMEOUT 300)
  add_test(NAME content.audio_synth_lib
           COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tests/scripts/audio_synth_test.py")
endif()

# Each level is won by its play script, through the player's order path, and by the autoplayer with twenty
# seeds, without an error logged.
if(TARGET velora AND TARGET velora-tool)
  set(velora_playtests "Level 1" "Level 2" "Level 3" "Level 4" "Level 5" "Level 6" "KitPreview")
  foreach(level IN LISTS velora_playtests)
    string(TOLOWER "${level}" script)
    string(REPLACE " " "_" script "${script}")
    if(script STREQUAL "kitpreview")
      set(script "kit_preview")
    endif()
    add_test(NAME playtest.${script}
             COMMAND velora --headless --level "${level}" --script "${PROJECT_SOURCE_DIR}/playtests/${script}.play"
                     --content "${PROJECT_SOURCE_DIR}/content")
    set_tests_properties(playtest.${script} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "\\[(error|critical)\\]"
                         ENVIRONMENT "VELORA_HOME=${VELORA_TEST_HOME}/playtest.${script}")
    if(level MATCHES "^Level ")
      add_test(NAME autoplay.${script}
               COMMAND "${CMAKE_COMMAND}" "-DTOOL=$<TARGET_FILE:velora-tool>" "-DLEVEL=${level}"
                       "-DCONTENT=${PROJECT_SOURCE_DIR}/content" -DFIRST=1 -DLAST=20
                       -P "${CMAKE_CURRENT_LIST_DIR}/velora_run_autoplay.cmake")
      set_tests_properties(autoplay.${script} PROPERTIES TIMEOUT 1200 COST 100000
                           ENVIRONMENT "VELORA_HOME=${VELORA_TEST_HOME}/autoplay.${script}")
    endif()
  endforeach()
endif()

# The fuzzers are built by the clang 'fuzz' preset in its own build folder; scripts/test passes that
# folder as VELORA_FUZZER_DIR. Each fuzzer with a source in fuzz/ gets a short run that must find nothing.
set(VELORA_FUZZER_DIR "" CACHE PATH "Folder holding the fuzzers of the fuzz build; empty skips the fuzz tests")
set(VELORA_FUZZ_TEST_SECONDS 30 CACHE STRING "Length of each fuzz test run in seconds")
if(VELORA_FUZZER_DIR)
  # One short run per fuzz/<name>_fuzzer.cpp, seeded from fuzz/corpus/<name>/.
  file(GLOB fuzzer_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fuzz/*_fuzzer.cpp")
  foreach(fuzzer_source IN LISTS fuzzer_sources)
    get_filename_component(fuzzer ${fuzzer_source} NAME_WE)
    string(REGEX REPLACE "_fuzzer$" "" fuzzer ${fuzzer})
    add_test(NAME fuzz.${fuzzer}
             COMMAND "${CMAKE_COMMAND}"
                     "-DFUZZER=${VELORA_FUZZER_DIR}/${fuzzer}_fuzzer"
                     "-DSEEDS=${PROJECT_SOURCE_DIR}/fuzz/corpus/${fuzzer}"
                     "-DWORK_DIR=${PROJECT_BINARY_DIR}/fuzz-work/${fuzzer}"
                     "-DSECONDS=${VELORA_FUZZ_TEST_SECONDS}"
                     -P "${CMAKE_CURRENT_LIST_DIR}/velora_run_fuzzer.cmake")
    # COST starts the long run first, so the other tests run beside it instead of after it.
    math(EXPR fuzz_timeout "${VELORA_FUZZ_TEST_SECONDS} + 90")
    set_tests_properties(fuzz.${fuzzer} PROPERTIES TIMEOUT ${fuzz_timeout} COST 1000000
                         ENVIRONMENT "VELORA_HOME=${VELORA_TEST_HOME}/fuzz.${fuzzer}")
  endforeach()
endif()
