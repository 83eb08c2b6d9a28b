// Test entry point: every test runs with VELORA_HOME set, so no test touches a real home folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (std::getenv("VELORA_HOME") == nullptr) {
        const auto home = std::filesystem::temp_directory_path() / ("velora_test_home_" + std::to_string(::getpid()));
        ::setenv("VELORA_HOME", home.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
