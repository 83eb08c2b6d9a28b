# Third-party libraries, all from Debian packages (see scripts/packages.txt). Their headers are SYSTEM.
#
# Link the imported targets, never their *_INCLUDE_DIRS variables: an imported target's include folders
# are passed with -isystem, so third-party headers stay out of our warnings.
#   SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
#   PkgConfig::epoxy (OpenGL loader) PkgConfig::imgui (core and backends, <imgui.h>) box2d::box2d
#   nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt CLI11::CLI11 Threads::Threads
#   GTest::gtest GTest::gtest_main GTest::gmock (tests)  benchmark::benchmark Boost::headers (bench)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(Threads REQUIRED)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(imgui REQUIRED IMPORTED_TARGET imgui)
if(VELORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  find_package(Boost 1.74 REQUIRED)
endif()
